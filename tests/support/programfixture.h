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
// from dialogAnswers (a path, or an empty string for Cancel) and record the names they proposed
// and the folders save dialogs started in, the clock stands at `now`.
class ProgramFixture
{
public:
    /** A first run starts without settings; a run again finds those of the run before. */
    enum class Run { First, Again };

    explicit ProgramFixture(Run run = Run::First);
    ~ProgramFixture();

    ProgramFixture(const ProgramFixture &) = delete;
    ProgramFixture &operator=(const ProgramFixture &) = delete;

    TApplication &application() { return *m_application; }

    QList<MessageRequest> messages;
    MessageAnswer messageAnswer = MessageAnswer::Ok;
    QStringList dialogAnswers;
    QStringList proposedNames;
    QStringList startFolders;
    QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(9, 5, 7));

private:
    std::unique_ptr<TApplication> m_application;
    std::vector<SeamRestorer> m_seams;
};
