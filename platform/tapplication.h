// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "formref.h"
#include "problem/cp932string.h"

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class HelpViewer;
class QApplication;
class TForm;

/**
 * The application: its title and help file, the windows it owns, the message loop and the
 * standard error box. Sets Qt up for the Japanese user interface: Qt's own Japanese
 * translations and the Japanese gothic typeface that the windows are designed for.
 */
class TApplication
{
public:
    /** Starts Qt for the program. */
    TApplication(int &argc, char **argv);
    /** Uses the QApplication that already runs (the tests' own). */
    TApplication();
    ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    static TApplication *instance();

    const Cp932String &title() const { return m_title; }
    void setTitle(const Cp932String &title);
    const Cp932String &helpFile() const { return m_helpFile; }
    void setHelpFile(const Cp932String &helpFile) { m_helpFile = helpFile; }
    /**
     * Opens the help window at the contents of the help file, looked for in the working
     * directory and then among the installed data; throws a Failure when there is none.
     */
    void helpContents();
    /** The help window, built at its first use. */
    HelpViewer &helpViewer();

    /** Creates a window, owned by the application until it ends; the first is the main window. */
    template<class Form> void createForm(Form *&global)
    {
        auto form = std::make_unique<Form>();
        global = form.get();
        adoptForm(std::move(form), [&global] { global = nullptr; });
    }
    /** Builds the window behind @p global now. */
    template<class Form> void createForm(FormRef<Form> &global)
    {
        global.m_build = {};
        auto form = std::make_unique<Form>();
        global.m_form = form.get();
        adoptForm(std::move(form), [&global] {
            global.m_form = nullptr;
            global.m_build = {};
        });
    }
    /** Lets the window behind @p global be built at its first use, as createForm builds it. */
    template<class Form> void deferForm(FormRef<Form> &global)
    {
        global.m_build = [this, &global] { createForm(global); };
        m_deferred.push_back([&global] { global.m_build = {}; });
    }
    TForm *mainForm() const { return m_mainForm; }

    /** Shows the main window and processes events until it closes. */
    int run();
    /** Ends the message loop. */
    void terminate();

    /** The standard error box: the failure's message under the application's title. */
    static void showException(const std::exception &error);

private:
    void setUp();
    void adoptForm(std::unique_ptr<TForm> form, std::function<void()> forget);

    std::unique_ptr<QApplication> m_ownApplication;
    Cp932String m_title;
    Cp932String m_helpFile;
    std::unique_ptr<HelpViewer> m_helpViewer;
    std::vector<std::pair<std::unique_ptr<TForm>, std::function<void()>>> m_forms;
    TForm *m_mainForm = nullptr;
    std::vector<std::function<void()>> m_deferred; // forgets the builders of deferred windows
};
