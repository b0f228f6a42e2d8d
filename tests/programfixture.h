// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "about/unit1.h"
#include "app/programwindows.h"
#include "editor/kumedit.h"
#include "platform/messagebox.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/tapplication.h"
#include "platform/tfiledialog.h"
#include "quiz/kumiro22.h"
#include "results/unit2.h"

#include <QDateTime>
#include <QList>
#include <QStandardPaths>
#include <QStringList>
#include <memory>

// The program as its entry starts it, with a script in place of the person at the dialogs:
// message boxes are recorded (and answered with messageAnswer), file dialogs take their answers
// from dialogAnswers (a path, or an empty string for Cancel), the clock stands at `now`.
class ProgramFixture
{
public:
    /** A first run starts without settings; a run again finds those of the run before. */
    enum class Run { First, Again };

    explicit ProgramFixture(Run run = Run::First)
        : m_application(std::make_unique<TApplication>())
    {
        m_seams.push_back(setMessageBoxHandler([this](const MessageRequest &request) {
            messages << request;
            return messageAnswer;
        }));
        m_seams.push_back(TFileDialog::setRunner([this](TFileDialog &dialog) {
            proposedNames << dialog.fileName;
            if (dialogAnswers.isEmpty() || dialogAnswers.constFirst().isEmpty()) {
                if (!dialogAnswers.isEmpty())
                    dialogAnswers.removeFirst();
                return false;
            }
            dialog.fileName = dialogAnswers.takeFirst();
            return true;
        }));
        m_seams.push_back(setClockSource([this] { return now; }));
        // The learning history goes to the test's own data folder, never the user's.
        QStandardPaths::setTestModeEnabled(true);
        if (run == Run::First)
            Settings::clear();
        createProgramWindows(*m_application);
    }

    ~ProgramFixture()
    {
        m_application.reset();
        m_seams.clear();
    }

    ProgramFixture(const ProgramFixture &) = delete;
    ProgramFixture &operator=(const ProgramFixture &) = delete;

    TApplication &application() { return *m_application; }

    QList<MessageRequest> messages;
    MessageAnswer messageAnswer = MessageAnswer::Ok;
    QStringList dialogAnswers;
    QStringList proposedNames;
    QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(9, 5, 7));

private:
    std::unique_ptr<TApplication> m_application;
    std::vector<SeamRestorer> m_seams;
};
