// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/cp932string.h"
#include "tcontrol.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QLabel;

/**
 * A label holding its caption as CP932 bytes and showing it as plain text (no markup,
 * no access keys). With auto size on, the label fits its text; a right-aligned label
 * keeps its right edge while doing so, so that counters stay lined up.
 */
class TLabel : public TControl
{
public:
    explicit TLabel(QLabel *label);

    const Cp932String &caption() const { return m_caption; }
    void setCaption(const Cp932String &caption);
    /**
     * Shows @p caption with its bytes from @p markFrom on marked as wrong: in another colour and
     * underlined, so that the mark does not rest on colour alone, with a visible blank sign at
     * each byte position of @p emptyGroupsAt (no byte of the caption). caption() is @p caption.
     */
    void setMarkedCaption(const Cp932String &caption, std::size_t markFrom,
        const std::vector<std::size_t> &emptyGroupsAt = {});

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);

protected:
    void fontChanged() override;
    QLabel *label() const;

private:
    void adjustBounds();
    void showMark();

    struct Mark
    {
        QString right; // HTML
        QString wrong;
    };

    Cp932String m_caption;
    bool m_autoSize;
    std::optional<Mark> m_mark; // while a marked caption is shown
    std::unique_ptr<QObject> m_paletteWatch;
};
