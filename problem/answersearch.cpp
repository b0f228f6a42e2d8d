// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "answersearch.h"

#include "problem/question.h"
#include "problem/sjis.h"

#include <algorithm>

namespace AnswerSearch {

namespace {

constexpr unsigned allChoices = 1u << Records::choiceCount;

// Depth-first over the clicks. Every answer line on the way is a prefix of the target, so its
// length and the set of used choices fix the state; a state that failed once fails again, which
// bounds the work by the target's length times the 128 sets.
class Clicks
{
public:
    Clicks(const Cp932String &target, const AnswerLines &lines, bool allowEmpty)
        : m_target(target)
        , m_choices(lines.choices)
        , m_allowEmpty(allowEmpty)
        , m_failed((target.size() + 1) * allChoices, false)
    {
    }

    bool findFrom(const Cp932String &answer, unsigned used)
    {
        if (answer.size() == m_target.size())
            return true;
        const std::size_t state = answer.size() * allChoices + used;
        if (m_failed[state])
            return false;
        for (int i = 0; i < Records::choiceCount; ++i) {
            const unsigned bit = 1u << i;
            if ((used & bit) || (m_choices[i].empty() && !m_allowEmpty))
                continue;
            const Cp932String next = Question::addWordGroup(answer, m_choices[i]);
            if (!m_target.bytes().starts_with(next.bytes()))
                continue;
            m_order.push_back(i + 1);
            if (findFrom(next, used | bit))
                return true;
            m_order.pop_back();
        }
        m_failed[state] = true;
        return false;
    }

    const std::vector<int> &order() const { return m_order; }

private:
    const Cp932String &m_target;
    const std::array<Cp932String, Records::choiceCount> &m_choices;
    bool m_allowEmpty;
    std::vector<bool> m_failed;
    std::vector<int> m_order;
};

} // namespace

Result search(const AnswerLines &lines)
{
    Result result;
    if (!Question::canBeAsked(lines.english)) {
        result.verdict = Verdict::EmptyEnglish;
        return result;
    }
    const std::string &english = lines.english.bytes();
    if (!english.starts_with(lines.head.bytes())) {
        result.verdict = Verdict::HeadMismatch;
        return result;
    }
    const Cp932String afterHead = lines.english.mid(lines.head.size());
    if (!afterHead.bytes().ends_with(lines.end.bytes())) {
        result.verdict = Verdict::EndMismatch;
        return result;
    }
    result.between = afterHead.mid(0, afterHead.size() - lines.end.size());
    const Cp932String &between = result.between;
    if (!between.empty() && between.byteAt(0) != ' ') {
        result.verdict = Verdict::MissingSpace;
        return result;
    }
    // On an empty answer line the first group is upper-cased, so a lower-case letter right after
    // the leading space can never be built.
    if (lines.head.empty() && between.size() > 1
        && Sjis::upperAsciiByte(between.byteAt(1)) != between.byteAt(1)) {
        result.verdict = Verdict::LowerCaseStart;
        return result;
    }

    const Cp932String target = lines.english.mid(0, lines.head.size() + between.size());
    // Clicking an empty choice is allowed but never meant, so answers without one come first.
    const bool hasEmpty = std::ranges::any_of(lines.choices, &Cp932String::empty);
    for (const bool allowEmpty : {false, true}) {
        if (allowEmpty && !hasEmpty)
            break;
        Clicks clicks(target, lines, allowEmpty);
        if (clicks.findFrom(lines.head, 0)) {
            result.verdict = Verdict::Answerable;
            result.order = clicks.order();
            result.needsEmptyChoice = allowEmpty;
            return result;
        }
    }
    return result;
}

} // namespace AnswerSearch
