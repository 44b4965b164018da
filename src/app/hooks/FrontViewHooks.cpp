#include "app/hooks/FrontViewHooks.h"

#include "platform/ui/ViewController.h"

void FrontViewHooks::dismissWithoutAnimation(ui::ViewController* controller)
{
    if (controller)
        controller->dismissViewControllerAnimated(false);
}

void FrontViewHooks::dismissSharing(ui::ViewController* sharing)
{
    dismissWithoutAnimation(sharing);
}

void FrontViewHooks::dismissCompose(ui::ViewController* compose)
{
    dismissWithoutAnimation(compose);
}

void FrontViewHooks::dismissEncodingPicker(ui::ViewController* picker)
{
    dismissWithoutAnimation(picker);
}
