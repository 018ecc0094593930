#pragma once
// The narrow faces of the other controls: radio buttons, lists, push buttons and the main
// window. The element keeps the behaviour; a toolkit adapter or an in-memory control the rest.

#include <string>
#include <vector>

namespace scheme {

// Told when the user clicks a control (mouse or Space), never when the focus merely arrives.
class ClickListener {
public:
    virtual ~ClickListener() = default;
    virtual void userClicked() = 0;
};

class CheckControl {
public:
    virtual ~CheckControl() = default;
    virtual bool checked() const = 0;
    virtual void setChecked(bool checked) = 0;
    virtual void setListener(ClickListener* listener) = 0;
};

// Told after each item the user picks, also when it is the one already selected; never when
// the program selects one.
class SelectionListener {
public:
    virtual ~SelectionListener() = default;
    virtual void userChangedSelection() = 0;
};

class ListControl {
public:
    virtual ~ListControl() = default;
    // Replaces the items (code page 1251); the first item added becomes the selected one.
    virtual void setItems(const std::vector<std::string>& items) = 0;
    virtual int currentIndex() const = 0;
    virtual void setListener(SelectionListener* listener) = 0;
};

class ButtonControl {
public:
    virtual ~ButtonControl() = default;
    virtual void setListener(ClickListener* listener) = 0;
};

// Told when the window system asks the main window to close (title bar, Alt+F4, system menu).
class CloseListener {
public:
    virtual ~CloseListener() = default;
    virtual void closeRequested() = 0;
};

class WindowControl {
public:
    virtual ~WindowControl() = default;
    virtual void show() = 0;
    // Sends the close request to the window; it reports it back through the listener.
    virtual void requestClose() = 0;
    virtual void setListener(CloseListener* listener) = 0;
};

}  // namespace scheme
