#pragma once

// Asked to put the rosette behind the other views; the rosette itself never asks.
class AURosetteViewDelegate {
public:
    virtual ~AURosetteViewDelegate() = default;

    virtual void bringRosetteViewToBack() {}
};
