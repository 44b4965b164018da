#pragma once

// What the statistics pop-up tells the editor: it is to close.
class ShowSubViewDelegate {
public:
    virtual ~ShowSubViewDelegate() = default;

    virtual void hideShowSubView() = 0;
};
