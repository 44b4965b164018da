/*
 * Builds the shared base of the contents pane's controllers.
 */
#include "viewer/ContentsViewController.h"

ContentsViewController::ContentsViewController(QObject* parent) : ui::ViewController(parent) {}
