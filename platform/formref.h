// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <functional>
#include <utility>

/**
 * The global of a window that is built when it is first used rather than at start-up, so that
 * the main window is on the screen sooner. `KumiEdit->show()` builds the window if it is not
 * built yet; `if (KumiEdit)` asks whether it is built, without building it. TApplication sets the
 * builder (TApplication::deferForm) and clears the global when the window goes.
 */
template<class Form> class FormRef
{
public:
    Form *operator->() { return &get(); }
    Form &operator*() { return get(); }
    explicit operator bool() const { return m_form != nullptr; }

    /** The window, built now if it has not been built yet. */
    Form &get()
    {
        if (!m_form && m_build)
            std::exchange(m_build, {})();
        return *m_form;
    }

private:
    friend class TApplication;
    Form *m_form = nullptr;
    std::function<void()> m_build;
};
