// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "recordpanel.h"

#include "problem/cp932codec.h"
#include "problem/failures.h"
#include "ui_recordpanel.h"

#include <QDockWidget>
#include <QMainWindow>

namespace {
// Sentences are joined with this pair in showSentences, and typedSentences reads the same pair as
// a single break.
const std::string kLineBreak = "\r\n";
}

namespace {
// The panel docked below the window's design, in its own frame, that nobody can close or move.
std::unique_ptr<Ui::RecordPanel> dockedPanel(QMainWindow &window)
{
    // The returned pointer owns only the generated design. The dock is owned by its parent, the
    // window, and the panel widget by its parent, the dock.
    auto design = std::make_unique<Ui::RecordPanel>();
    auto *dock = new QDockWidget(QStringLiteral("別解と答えられるかの確認"), &window);
    dock->setObjectName(QStringLiteral("RecordPanelDock"));
    // NoDockWidgetFeatures removes closing, moving and floating, so the panel stays fixed below
    // the design.
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    auto *panel = new QWidget(dock);
    design->setupUi(panel);
    // The panel speaks in the boxes' type, not in the desktop's.
    if (window.centralWidget())
        panel->setFont(window.centralWidget()->font());
    // Tab keeps going round the design's boxes and buttons; the panel is reached with its keys
    // (Alt+A, Alt+U, Alt+G) or the mouse.
    for (QWidget *control : panel->findChildren<QWidget *>()) {
        // Only controls that would take Tab focus are changed. Clicking still gives them focus.
        if (control->focusPolicy() & Qt::TabFocus)
            control->setFocusPolicy(Qt::ClickFocus);
    }
    dock->setWidget(panel);
    window.addDockWidget(Qt::BottomDockWidgetArea, dock);
    return design;
}
} // namespace

// m_ui is declared before the controls, so it is built first and the controls bind to widgets that
// already exist.
RecordPanel::RecordPanel(QMainWindow &window)
    : m_ui(dockedPanel(window))
    , SentencesMemo(m_ui->SentencesMemo)
    , AutoSplitButton(m_ui->AutoSplitButton)
    , AcceptButton(m_ui->AcceptButton)
{
    // The list is the connection's context, so the connection ends when the list is destroyed.
    QObject::connect(m_ui->SuggestionList, &QListWidget::itemDoubleClicked, m_ui->SuggestionList,
        [this] { acceptSuggestion(); });
    // Accept stays disabled until showSuggestions gives it something to accept.
    AcceptButton.setEnabled(false);
}

RecordPanel::~RecordPanel() = default;

void RecordPanel::showSentences(const std::vector<Cp932String> &sentences)
{
    std::string text;
    // Breaks go only between sentences, never after the last one: {"A","B"} becomes "A\r\nB".
    for (const Cp932String &sentence : sentences)
        text += (text.empty() ? std::string() : kLineBreak) + sentence.bytes();
    SentencesMemo.setText(Cp932String::fromBytes(text));
}

std::vector<Cp932String> RecordPanel::typedSentences()
{
    Cp932String text;
    try {
        text = SentencesMemo.text();
    } catch (const Cp932EncodeError &error) {
        throw Failure(QStringLiteral("「別解」の欄: ") + QString::fromUtf8(error.what()));
    }
    std::vector<Cp932String> sentences;
    const std::string &bytes = text.bytes();
    std::size_t from = 0;
    // The `<=` lets the loop reach the piece after the last break. For "A\r\n\r\nB" it pushes "A",
    // skips the empty piece at 3, pushes "B", and then from becomes 7 and the loop ends. An empty
    // memo gives no sentences.
    while (from <= bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", from);
        if (end == std::string::npos)
            end = bytes.size();
        if (end > from)
            sentences.push_back(
                Cp932String::fromBytes(std::string_view(bytes).substr(from, end - from)));
        // A CRLF pair is stepped over as one break, and a lone CR or LF as one byte each. When end
        // equals the size, the compare finds nothing there, so from goes past the end.
        from = end + (bytes.compare(end, 2, kLineBreak) == 0 ? 2 : 1);
    }
    return sentences;
}

void RecordPanel::clearSentences()
{
    SentencesMemo.setText({});
}

void RecordPanel::showCheck(const QString &verdict)
{
    m_ui->CheckLabel->setText(verdict);
}

QString RecordPanel::check() const
{
    return m_ui->CheckLabel->text();
}

void RecordPanel::showSuggestions(const QStringList &suggestions)
{
    m_ui->SuggestionList->clear();
    m_ui->SuggestionList->addItems(suggestions);
    // The first row is made current, so Accept or a double-click has a pick without choosing one
    // first.
    if (!suggestions.isEmpty())
        m_ui->SuggestionList->setCurrentRow(0);
    AcceptButton.setEnabled(!suggestions.isEmpty());
}

QStringList RecordPanel::suggestions() const
{
    QStringList texts;
    for (int row = 0; row < m_ui->SuggestionList->count(); ++row)
        texts << m_ui->SuggestionList->item(row)->text();
    return texts;
}

void RecordPanel::acceptSuggestion()
{
    // With nothing current, nothing is added.
    const QListWidgetItem *picked = m_ui->SuggestionList->currentItem();
    if (!picked)
        return;
    SentencesMemo.addLine(encodeCp932(picked->text()));
    // takeItem hands the item over to the caller, so it is deleted here. Accept is disabled once
    // the list is empty.
    delete m_ui->SuggestionList->takeItem(m_ui->SuggestionList->row(picked));
    AcceptButton.setEnabled(m_ui->SuggestionList->count() > 0);
}
