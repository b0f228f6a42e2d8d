// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "platform/tbutton.h"
#include "platform/tmemo.h"
#include "problem/cp932string.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class QMainWindow;

namespace Ui {
class RecordPanel;
}

// Below the editor's boxes, which keep their layout: whether the record as typed can be
// answered, the sentences accepted besides its English line, and the phrase cutter's suggestions.
class RecordPanel
{
public:
    explicit RecordPanel(QMainWindow &window);
    ~RecordPanel();

private:
    std::unique_ptr<Ui::RecordPanel> m_ui; // built first: the controls below bind to it

public:
    TMemo SentencesMemo;
    TButton AutoSplitButton;
    TButton AcceptButton;

    void showSentences(const std::vector<Cp932String> &sentences);
    /** The memo's lines that are not empty; throws a Failure naming the box for a character
     * CP932 cannot hold, leaving the focus where it is. */
    std::vector<Cp932String> typedSentences();
    void clearSentences();

    void showCheck(const QString &verdict);
    QString check() const;

    void showSuggestions(const QStringList &suggestions);
    QStringList suggestions() const;
    /** Adds the suggestion picked in the list (or the first) as a line of the memo. */
    void acceptSuggestion();
};
