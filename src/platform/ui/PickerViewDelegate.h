#pragma once

#include <QString>

namespace ui {

class PickerView;
class View;

// What a picker's rows say, and the user's choice. Every method is optional.
class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;

    virtual QString titleForRow(PickerView&, int) { return QString(); }
    // A view drawn centred in the row instead of its title, given to the picker. The
    // picker draws it once and keeps the picture until its rows are reloaded.
    virtual View* viewForRow(PickerView&, int) { return nullptr; }
    // The user brought a row into the middle band and the wheel came to rest there.
    virtual void didSelectRow(PickerView&, int) {}
};

} // namespace ui
