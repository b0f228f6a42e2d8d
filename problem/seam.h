// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <functional>
#include <utility>

/**
 * @brief What a test seam's setter returns: it puts the function that stood in the seam
 * before back when it goes out of scope, so a test's script never outlives the test.
 *
 * Every seam of the program (dialogs, message boxes, sound, clock, generator, shell open, the
 * file writer) has the shape `SeamRestorer setX(function)`; an empty function stands for the
 * real thing.
 */
class [[nodiscard]] SeamRestorer
{
public:
    /** @brief Puts @p replacement into @p slot until the restorer is destroyed. */
    template<typename Function> static SeamRestorer replace(Function &slot, Function replacement)
    {
        Function saved = std::exchange(slot, std::move(replacement));
        return SeamRestorer(
            [&slot, saved = std::move(saved)]() mutable { slot = std::move(saved); });
    }

    SeamRestorer(SeamRestorer &&other) noexcept
        : m_restore(std::exchange(other.m_restore, {}))
    {
    }
    SeamRestorer &operator=(SeamRestorer &&) = delete;
    SeamRestorer(const SeamRestorer &) = delete;
    SeamRestorer &operator=(const SeamRestorer &) = delete;
    ~SeamRestorer()
    {
        if (m_restore)
            m_restore();
    }

private:
    explicit SeamRestorer(std::function<void()> restore)
        : m_restore(std::move(restore))
    {
    }

    std::function<void()> m_restore;
};
