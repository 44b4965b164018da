/*
 * Builds the editor's operation dialog and routes its button presses to a delegate.
 * configureOperationView replaces the process-wide current dialog, sizes its view for the served
 * controller, lays a screen-sized shadow on it and shows one of the two panels that loadView
 * built. The type picks the panel: the caller's tags go on the Save As buttons, while the Export
 * buttons get the class's fixed tags. Every button and both dialog keys end in operation, which
 * reads the current dialog rather than the one the button belongs to.
 */
#include "editor/QuilmetAlertViews.h"

#include "app/AppDelegateBiz.h"
#include "app/CommonFunction.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Image.h"

namespace {

constexpr qreal phoneExtraHeight = 64;
constexpr qreal panelWidth = 280;
constexpr qreal saveAsPanelHeight = 170;
constexpr qreal exportPanelHeight = 230;
constexpr qreal buttonHeight = 50;
constexpr qreal textInset = 15;
// How far each panel sits above the view's centre, in points.
constexpr qreal saveAsPanelRise = 150;
constexpr qreal exportPanelRise = 20;
constexpr qreal panelCornerRadius = 12;

// A centred, two-line bold label over a clear background, already added to the panel.
ui::Label* makeText(const QRectF& frame, ui::View* panel)
{
    auto* label = new ui::Label(frame);
    label->setNumberOfLines(2);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setFont(ui::FontRegistry::boldSystemFont(16));
    label->setBackgroundColor(Qt::transparent);
    panel->addSubview(label);
    return label;
}

// The confirm and cancel captions of a dialog type that is neither Save As nor Export.
QString confirmCaption(qint64 type)
{
    // Only saveAsType gets OK; every other type, Export included, gets YES here, although
    // showExport never calls it.
    return CommonFunction::localizationStringWithKey(
        type == QuilmetAlertViews::saveAsType ? QStringLiteral("OK") : QStringLiteral("YES"));
}

QString cancelCaption(qint64 type)
{
    return CommonFunction::localizationStringWithKey(
        type == QuilmetAlertViews::saveAsType ? QStringLiteral("Cancel") : QStringLiteral("NO"));
}

} // namespace

QuilmetAlertViews::QuilmetAlertViews(QObject* parent) : ViewController(parent) {}

QPointer<QuilmetAlertViews>& QuilmetAlertViews::current()
{
    // A QPointer, so it turns null by itself once the current dialog is destroyed, and callers see
    // nullptr instead of a dangling dialog.
    static QPointer<QuilmetAlertViews> dialog;
    return dialog;
}

QuilmetAlertViews* QuilmetAlertViews::currentOperationDialog()
{
    return current();
}

QuilmetAlertViews* QuilmetAlertViews::configureOperationView(qint64 operationTag, qint64 cancelTag,
                                                            const QString& title, const QString& content,
                                                            qint64 operationType, ui::ViewController* viewController)
{
    // The dialog it replaces is deleted on a later event-loop pass, not at once.
    if (QuilmetAlertViews* previous = current())
        previous->deleteLater();
    auto* dialog = new QuilmetAlertViews(viewController);
    current() = dialog;
    // The panels used by showExport and showSaveAs come from loadView, so the view is fetched
    // before either runs.
    ui::View* view = dialog->view();
    view->setFrame(frameFor(viewController));
    view->setAutoresizingMask(ui::View::FlexibleLeftMargin);
    view->setBackgroundColor(Qt::transparent);
    view->setTag(viewTag);
    auto* shadow = new ui::ImageView(ui::DeviceProfile::current().bounds());
    shadow->setImage(ui::Image::named(QStringLiteral("bgShadow")));
    view->addSubview(shadow);
    // Any type other than exportType gets the Save As panel. The title is used only by Export, and
    // the content only by Save As.
    if (operationType == exportType)
        dialog->showExport(title);
    else
        dialog->showSaveAs(operationTag, cancelTag, content, operationType,
                           viewController ? viewController->title() : QString());
    return dialog;
}

QuilmetAlertViews* QuilmetAlertViews::configureAlertView(qint64, const QString&, const QString&, qint64,
                                                        ui::ViewController*)
{
    // Ignores every argument and builds nothing; the result is nullptr when no dialog is current.
    return current();
}

QRectF QuilmetAlertViews::frameFor(ui::ViewController* viewController)
{
    // Tablets and a missing controller get the whole screen. A phone gets the served view's x and
    // width from y 0: a served frame (0, 64, 320, 504) gives (0, 0, 320, 568).
    if (!AppDelegateBiz::isRunningOniPhone() || !viewController)
        return ui::DeviceProfile::current().bounds();
    // The served screen's view with the bars above it.
    const QRectF served = viewController->view()->frame();
    return QRectF(served.x(), 0, served.width(), served.height() + phoneExtraHeight);
}

void QuilmetAlertViews::loadView()
{
    // Both panels are built each time, but only the one that show* picks is added to the view.
    setView(new ui::View(ui::DeviceProfile::current().bounds()));
    viewForSaveAs_ = makeSaveAsPanel();
    viewForExport2_ = makeExportPanel();
}

ui::Button* QuilmetAlertViews::makeButton(const QRectF& frame, ui::View* panel)
{
    auto* button = new ui::Button(frame, ui::Button::Type::System);
    // Each button reports itself as sender, so its tag alone tells the delegate which operation
    // was chosen.
    button->addTarget(this, [this](ui::Control* sender) { operation(sender); }, ui::Control::TouchUpInside);
    panel->addSubview(button);
    return button;
}

ui::View* QuilmetAlertViews::makeSaveAsPanel()
{
    auto* panel = new ui::View(QRectF(0, 0, panelWidth, saveAsPanelHeight));
    imageView_BG_ = new ui::ImageView(panel->bounds());
    imageView_BG_->setImage(ui::Image::named(QStringLiteral("dialog_panel_bg")));
    panel->addSubview(imageView_BG_);
    labelTitle_ = makeText(QRectF(textInset, 10, panelWidth - 2 * textInset, 48), panel);
    fileNameTextField_ = new ui::TextField(QRectF(textInset, 66, panelWidth - 2 * textInset, 34));
    fileNameTextField_->setBorderStyle(ui::TextField::BorderStyle::RoundedRect);
    fileNameTextField_->setClearButtonMode(ui::TextField::ClearButtonMode::WhileEditing);
    fileNameTextField_->setAutocorrects(false);
    fileNameTextField_->setAutocapitalizes(false);
    fileNameTextField_->setDelegate(this);
    panel->addSubview(fileNameTextField_);
    // 170 − 50 puts the button strip at 120, with Cancel on the left half (0 to 140) and OK on the
    // right (140 to 280).
    const qreal buttonsTop = saveAsPanelHeight - buttonHeight;
    imageView_lines_ = new ui::ImageView(QRectF(0, buttonsTop, panelWidth, buttonHeight));
    imageView_lines_->setImage(ui::Image::named(QStringLiteral("dialog_panel_lines")));
    panel->addSubview(imageView_lines_);
    buttonCancel_ = makeButton(QRectF(0, buttonsTop, panelWidth / 2, buttonHeight), panel);
    buttonOk_ = makeButton(QRectF(panelWidth / 2, buttonsTop, panelWidth / 2, buttonHeight), panel);
    return panel;
}

ui::View* QuilmetAlertViews::makeExportPanel()
{
    auto* panel = new ui::View(QRectF(0, 0, panelWidth, exportPanelHeight));
    panel->setCornerRadius(panelCornerRadius);
    labelTitle_export_ = makeText(QRectF(textInset, 10, panelWidth - 2 * textInset, 48), panel);
    // 230 − 3 × 50 starts the three stacked buttons at 80, so they sit at 80, 130 and 180, each
    // under a half-point hairline.
    qreal top = exportPanelHeight - 3 * buttonHeight;
    // Pointers to the members let the loop store each new button in its own field.
    for (QPointer<ui::Button>* button : {&buttonExport2PDF_, &buttonExport2JPG_, &buttonCancel_export_}) {
        auto* hairline = new ui::View(QRectF(0, top, panelWidth, 0.5));
        hairline->setBackgroundColor(QColor(0, 0, 0, 60));
        panel->addSubview(hairline);
        *button = makeButton(QRectF(0, top, panelWidth, buttonHeight), panel);
        top += buttonHeight;
    }
    return panel;
}

void QuilmetAlertViews::showExport(const QString& title)
{
    const QPointF centre = view()->bounds().center();
    viewForExport2_->setCenter(QPointF(centre.x(), centre.y() - exportPanelRise));
    viewForExport2_->setBackgroundColor(Qt::white);
    view()->addSubview(viewForExport2_);
    labelTitle_export_->setText(title);
    const struct {
        ui::Button* button;
        const char* key;
        qint64 tag;
    } buttons[] = {{buttonExport2PDF_, "Export To PDF", exportToPdfTag},
                   {buttonExport2JPG_, "Export To JPG", exportToJpgTag},
                   {buttonCancel_export_, "Cancel", exportCancelTag}};
    for (const auto& entry : buttons) {
        entry.button->setTitle(CommonFunction::localizationStringWithKey(QString::fromLatin1(entry.key)));
        // Fixed tags, unlike Save As, so the delegate can tell the two exports from Cancel without
        // the caller supplying tags.
        entry.button->setTag(entry.tag);
    }
    // Two ways to export and none of them the obvious one: return chooses neither.
    ui::DialogKeys::attach(view(), {}, [this] { operation(buttonCancel_export_); });
}

void QuilmetAlertViews::showSaveAs(qint64 operationTag, qint64 cancelTag, const QString& content,
                                   qint64 operationType, const QString& servedTitle)
{
    const QPointF centre = view()->bounds().center();
    viewForSaveAs_->setCenter(QPointF(centre.x(), centre.y() - saveAsPanelRise));
    viewForSaveAs_->setBackgroundColor(Qt::transparent);
    view()->addSubview(viewForSaveAs_);
    labelTitle_->setText(content);
    buttonOk_->setTitle(confirmCaption(operationType));
    buttonOk_->setTag(operationTag);
    buttonCancel_->setTitle(cancelCaption(operationType));
    buttonCancel_->setTag(cancelTag);
    // Return presses OK and escape presses Cancel, whatever the type.
    ui::DialogKeys::attach(view(), [this] { operation(buttonOk_); }, [this] { operation(buttonCancel_); });
    // Types other than saveAsType leave the field without a placeholder and keep its text as it
    // was; a fresh dialog's field is empty.
    if (operationType != saveAsType)
        return;
    fileNameTextField_->setPlaceholder(CommonFunction::localizationStringWithKey(QStringLiteral("OperationSaveAsEnterNameKey")));
    fileNameTextField_->setText(titleWithoutExtension(servedTitle));
}

// All the dot-separated parts but the last; a title without a dot stays whole.
QString QuilmetAlertViews::titleWithoutExtension(const QString& title)
{
    // "notes.v2.txt" gives "notes.v2", and ".txt" splits into "" and "txt", so it gives an empty
    // name. A null title has one part and comes back unchanged.
    QStringList parts = title.split(QLatin1Char('.'));
    if (parts.size() < 2)
        return title;
    parts.removeLast();
    return parts.join(QLatin1Char('.'));
}

void QuilmetAlertViews::operation(ui::Control* sender)
{
    // Reads the current dialog, not this one: a button on a replaced dialog that is still alive
    // reports to the newest dialog's delegate, with that dialog's field text.
    QuilmetAlertViews* dialog = current();
    if (!dialog || !dialog->delegate_)
        return;
    // An Export dialog still has the field from loadView, so its delegate receives that field's
    // text, empty unless something set it.
    const QString text = dialog->fileNameTextField_ ? dialog->fileNameTextField_->text() : QString();
    dialog->delegate_->operation(sender, text);
}

// Return in the name field confirms the name, as OK does.
bool QuilmetAlertViews::textFieldShouldReturn(ui::TextField&)
{
    // Passes the OK button, so the delegate sees the caller's operation tag just as if OK had been
    // tapped.
    operation(buttonOk_);
    return false;
}
