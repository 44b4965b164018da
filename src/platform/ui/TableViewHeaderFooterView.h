#pragma once

#include "platform/ui/View.h"

namespace ui {

class Label;

// The title of a section above or below its rows. In a plain table a header is a light
// grey band with the title in bold; in a grouped table headers and footers are small
// grey text on the table's background, headers in capitals, sitting on the section.
class TableViewHeaderFooterView : public View {
    Q_OBJECT
public:
    enum class Kind { PlainHeader, PlainFooter, GroupedHeader, GroupedFooter };

    static constexpr qreal textInset = 15;

    TableViewHeaderFooterView(Kind kind, const QString& title);

    Kind kind() const { return kind_; }
    Label* textLabel() const { return textLabel_; }
    // The title as given; the label shows it in capitals in a grouped header.
    QString title() const { return title_; }
    // The left edge of the text (a grouped table's inset plus the margin).
    void setTextInset(qreal inset);

protected:
    void layoutSubviews() override;

private:
    Kind kind_;
    QString title_;
    qreal textInset_ = textInset;
    Label* textLabel_;
};

} // namespace ui
