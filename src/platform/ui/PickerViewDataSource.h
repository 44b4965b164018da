#pragma once

namespace ui {

class PickerView;

// The rows of a picker's column.
class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;

    virtual int numberOfRows(PickerView& picker) = 0;
};

} // namespace ui
