// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/cp932string.h"

#include <functional>
#include <memory>

class QMainWindow;
class FormWindow;

/** What closing a window does: nothing, hide it, or (for the main window) end the program. */
enum class TCloseAction { None, Hide, Free };

/**
 * A top-level window. The window's design (a Qt Designer file) is built into window();
 * applyDesign() then reads the design's own settings: its border and client size
 * ("borderStyle", "clientWidth", "clientHeight"), where it opens ("position": "screenCenter",
 * or "designed" at "left" and "top"), and the
 * pixel fonts and colours of its controls ("fontPixels", "fontColor", "background").
 */
class TForm
{
public:
    TForm();
    virtual ~TForm();
    TForm(const TForm &) = delete;
    TForm &operator=(const TForm &) = delete;

    QMainWindow *window() const;

    Cp932String caption() const { return m_caption; }
    void setCaption(const Cp932String &caption);

    bool visible() const;
    /** Shows the window without waiting for it and brings it to the front. */
    void show();
    void hide();
    /** Closes the window as its close box does: onClose decides what that means. */
    void close();

    int clientWidth() const;
    int clientHeight() const;

    std::function<void(TCloseAction &)> onClose;
    std::function<void()> onShow;

protected:
    /** Builds the window's design (a uic class) into window() and applies its settings. */
    template<class Design> Design *buildDesign()
    {
        auto *design = new Design;
        design->setupUi(window());
        applyDesign();
        return design;
    }

private:
    friend class FormWindow;
    void applyDesign();
    void handleClose(bool &accept);
    void handleShow();

    std::unique_ptr<FormWindow> m_window;
    Cp932String m_caption;
    bool m_centreOnFirstShow = false;
    bool m_shownBefore = false;
};
