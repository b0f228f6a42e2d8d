// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "check/classresults.h"
#include "platform/tbutton.h"
#include "platform/tfiledialog.h"
#include "platform/tform.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

namespace Ui {
class TClassSummary;
}

// A class's results as two tables, per student and per sentence, each sorted by a click on a
// column's heading (numbers as numbers); the CSV that kumiro-results --csv writes can be saved.
class TClassSummary : public TForm
{
public:
    TClassSummary();
    ~TClassSummary() override;

private:
    std::unique_ptr<Ui::TClassSummary> m_ui; // built first: the controls below bind to it

public:
    TButton AcceptButton;
    TButton SaveButton;
    TButton CloseButton;
    TFileDialog SaveDialog1;
    TFileDialog ProblemDialog1; // the problem file that is to accept a wrong answer

    /** The columns of the student table: the CSV's, the last the note on a log whose answers
     * do not add up to its summary lines. */
    enum StudentColumn {
        NameColumn,
        StudentAnsweredColumn,
        StudentCorrectColumn,
        PercentColumn,
        NoteColumn,
    };
    /** The columns of the sentence table: its rank in the hardest-first order, the Japanese and
     * the correct English, then the rest of the CSV's. */
    enum SentenceColumn {
        RankColumn,
        JapaneseColumn,
        EnglishColumn,
        AnsweredColumn,
        LastRightColumn,
        EverWrongColumn,
        CommonWrongAnswerColumn,
        CommonWrongCountColumn,
    };

    /**
     * Shows @p logs and @p sentences (hardest first) under @p heading, with @p notes (logs or
     * lines that could not be read) below them when there are any.
     */
    void showSummary(const QString &heading, const QList<StudentLog> &logs,
        const QList<SentenceResult> &sentences, const QString &notes);
    /** The notes shown below the tables. */
    QString notes() const;

    void SaveButtonClick();
    /**
     * Accepts the picked sentence's most common wrong answer as right: in the problem file the
     * teacher names (its companion file) once they confirm, and in the tables, counted again.
     */
    void AcceptButtonClick();

private:
    void fillStudents(const QList<StudentLog> &logs);
    void fillSentences(const QList<SentenceResult> &sentences, const QList<StudentLog> &logs);
    /** Counts the tables again, keeping each table's sort and the sentence picked. */
    void recount();

    void updateAcceptButton();

    QByteArray m_csv;
    // What is shown, to be counted again once an answer is accepted.
    QString m_heading;
    QList<StudentLog> m_logs;
    QString m_notes;
};
