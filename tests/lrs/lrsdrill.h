// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "problem/cp932codec.h"
#include "problem/drillsession.h"
#include "problem/question.h"
#include "study/historyrecorder.h"
#include "study/statementrecorder.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

/**
 * @brief A student's drill as the program runs it, without the window: the drill, the history
 * and the statements it queues, and the results log it writes, as the log's bytes.
 */
class LrsDrill : private DrillSink
{
public:
    LrsDrill(const QString &historyPath, const LearnerAccount &learner,
        const QDateTime &start = QDateTime(QDate(2026, 12, 17), QTime(9, 0), Qt::UTC))
        : m_now(start)
        , m_history(historyPath, [this] { return m_now; })
        , m_statements(m_history, [this] { return m_now; })
        , m_session(*this)
    {
        m_statements.setLearner(learner);
        m_session.addAnswerObserver(&m_history);
        m_session.addAnswerObserver(&m_statements);
    }

    HistoryRecorder &history() { return m_history; }
    StatementRecorder &statements() { return m_statements; }

    /**
     * @brief A drill of @p questions of @p problemFile; the question k is answered right when
     * @p right(k) says so, and a second apart.
     */
    template<typename Right> void drill(const QString &problemFile, int questions, Right right)
    {
        m_session.open(problemFile);
        m_session.writeOpenStamp();
        m_session.setDrillSize(Cp932String::number(questions));
        for (int k = 0; k < questions && m_session.hasQuestionLeft(); ++k) {
            m_session.countNextQuestion();
            m_session.askQuestion(k * 7 + 3);
            m_history.questionShown();
            m_now = m_now.addMSecs(1500);
            const QString english = decodeCp932(m_session.modelShown());
            const QString head = decodeCp932(m_session.head());
            const QString body = english.mid(head.size()).trimmed();
            m_session.typeAnswer(encodeCp932(right(k) ? body : QStringLiteral("wrong ") + body));
            m_session.submitAnswer(m_session.endGroup());
            m_session.checkAnswer();
        }
        m_session.countNextQuestion();
        m_session.endDrill(Cp932String::number(questions));
    }

    const QByteArray &log() const { return m_log; }

private:
    void writeLog(const Cp932String &line) override
    {
        m_log.append(line.bytes().data(), qsizetype(line.size()));
        m_log.append("\r\n");
    }
    void playSound(const QString &) override { }
    Cp932String dateText() const override { return encodeCp932(QStringLiteral("2026/12/17")); }
    Cp932String timeText() const override { return encodeCp932(QStringLiteral("9:05:07")); }

    QDateTime m_now;
    HistoryRecorder m_history;
    StatementRecorder m_statements;
    DrillSession m_session;
    QByteArray m_log;
};
