#pragma once

#include <QString>

namespace ui {

class PickerView;

// What a picker's rows say, and the user's choice. Every method is optional.
class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;

    virtual QString titleForRow(PickerView&, int) { return QString(); }
    // The user brought a row into the middle band and the wheel came to rest there.
    virtual void didSelectRow(PickerView&, int) {}
};

} // namespace ui
