#include "MainViewFixture.h"

#include "app/ViewForLeftMenu.h"
#include "platform/ui/Window.h"

namespace {

using MainViewMenuTest = MainViewTest;
using Entry = ViewForLeftMenu::Entry;

// What the screen shows: every view below the window with its place and look.
QStringList viewTree(ui::View* view, const QString& indent = QString())
{
    QStringList lines{QStringLiteral("%1%2 %3,%4 %5x%6 hidden %7 alpha %8")
                          .arg(indent, QString::fromLatin1(view->metaObject()->className()))
                          .arg(view->frame().x())
                          .arg(view->frame().y())
                          .arg(view->frame().width())
                          .arg(view->frame().height())
                          .arg(view->isHidden())
                          .arg(view->alpha())};
    for (ui::View* subview : view->subviews())
        lines += viewTree(subview, indent + QLatin1Char(' '));
    return lines;
}

TEST_F(MainViewMenuTest, TheColumnHasItsFiveButtonsOneUnderTheOther)
{
    ViewForLeftMenu* menu = launch().viewForLeftMenu();
    qreal top = 0;
    for (const Entry entry : {Entry::Home, Entry::List, Entry::Recommend, Entry::Settings, Entry::Info}) {
        ui::Button* button = menu->buttonForEntry(entry);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->frame().width(), 64);
        EXPECT_EQ(button->frame().height(), 64);
        EXPECT_GT(button->frame().top(), top);
        EXPECT_FALSE(button->currentImage().isNull());
        top = button->frame().top();
    }
}

TEST_F(MainViewMenuTest, HomeReturnsTheMainScreenToHome)
{
    ViewForLeftMenu* menu = launch().viewForLeftMenu();
    app.recorder.calls.clear();
    tap(menu->buttonForEntry(Entry::Home));
    EXPECT_EQ(app.recorder.calls, QStringList{QStringLiteral("mainScreen.switchToHome")});
}

TEST_F(MainViewMenuTest, ListChangesNothing)
{
    MainViewController& screen = launch();
    const QStringList before = viewTree(&window());
    app.recorder.calls.clear();
    tap(screen.viewForLeftMenu()->buttonForEntry(Entry::List));
    EXPECT_EQ(viewTree(&window()), before);
    EXPECT_TRUE(app.recorder.calls.isEmpty());
}

} // namespace
