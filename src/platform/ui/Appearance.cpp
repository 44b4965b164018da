/*
 * Forces one fixed light look onto the application whatever the desktop's scheme. lightPalette
 * builds every colour role from constants. applyLight installs the Fusion style, then that
 * palette, then the 17-point system font as the application font.
 */
#include "platform/ui/Appearance.h"

#include "platform/ui/FontRegistry.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace ui {

QPalette Appearance::lightPalette()
{
    QPalette palette;
    const QColor text(0, 0, 0);
    const QColor base(255, 255, 255);
    const QColor window(242, 242, 247);
    const QColor disabledText(142, 142, 147);
    // The same colours go into all three groups, so gaining or losing focus never recolours
    // anything. Only the Disabled group swaps its window, text and button text colours for grey.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::WindowText, disabled ? disabledText : text);
        palette.setColor(group, QPalette::Base, base);
        palette.setColor(group, QPalette::AlternateBase, window);
        palette.setColor(group, QPalette::Text, disabled ? disabledText : text);
        // Placeholder text and tool-tip text keep one colour in every group, Disabled included.
        palette.setColor(group, QPalette::PlaceholderText, disabledText);
        palette.setColor(group, QPalette::Button, base);
        // Button text, highlight and link share one tint colour; only disabled button text turns
        // grey.
        palette.setColor(group, QPalette::ButtonText, disabled ? disabledText : QColor(0, 122, 255));
        palette.setColor(group, QPalette::BrightText, Qt::white);
        palette.setColor(group, QPalette::Highlight, QColor(0, 122, 255));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::ToolTipBase, base);
        palette.setColor(group, QPalette::ToolTipText, text);
        palette.setColor(group, QPalette::Link, QColor(0, 122, 255));
        palette.setColor(group, QPalette::Light, base);
        palette.setColor(group, QPalette::Midlight, QColor(229, 229, 234));
        palette.setColor(group, QPalette::Mid, QColor(199, 199, 204));
        palette.setColor(group, QPalette::Dark, QColor(142, 142, 147));
        palette.setColor(group, QPalette::Shadow, QColor(0, 0, 0, 80));
    }
    return palette;
}

void Appearance::applyLight(QApplication& application)
{
    // The style is created by name from QStyleFactory.
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    application.setPalette(lightPalette());
    application.setFont(FontRegistry::systemFont(17));
}

} // namespace ui
