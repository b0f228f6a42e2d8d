// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "speech.h"

#include <QCoreApplication>
#include <QTextToSpeech>

namespace {
std::function<void(const QString &, Speech::Rate)> &speaker()
{
    static std::function<void(const QString &, Speech::Rate)> instance;
    return instance;
}

struct Engine
{
    bool tried = false;
    QTextToSpeech *speech = nullptr; // owned by the application, which outlives every use
};

Engine &madeEngine()
{
    static Engine engine;
    return engine;
}

// flite speaks English offline and needs no desktop service; any other engine will do too.
QTextToSpeech *engine()
{
    Engine &made = madeEngine();
    if (!made.tried) {
        made.tried = true;
        const QStringList engines = QTextToSpeech::availableEngines();
        if (!engines.isEmpty()) {
            const QString name
                = engines.contains(QStringLiteral("flite")) ? QStringLiteral("flite") : QString();
            made.speech = new QTextToSpeech(name, QCoreApplication::instance());
            // The sentences are English.
            made.speech->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        }
    }
    return made.speech;
}

constexpr double kSlowRate = -0.4;
} // namespace

namespace Speech {

QString unavailableReason()
{
    QTextToSpeech *speech = engine();
    if (!speech)
        return QStringLiteral(
            "読み上げのエンジンがありません (qt6-speech-flite-plugin を入れてください)");
    if (speech->state() == QTextToSpeech::Error)
        return QStringLiteral("読み上げのエンジンが使えません: %1").arg(speech->errorString());
    return {};
}

void say(const QString &sentence, Rate rate)
{
    if (speaker()) {
        speaker()(sentence, rate);
        return;
    }
    if (!unavailableReason().isEmpty())
        return;
    engine()->stop();
    engine()->setRate(rate == Rate::Slow ? kSlowRate : 0.0);
    engine()->say(sentence);
}

void stop()
{
    if (speaker()) {
        speaker()(QString(), Rate::Normal);
        return;
    }
    // Nothing to cut off if no sentence was ever spoken: no engine is made for it.
    if (QTextToSpeech *speech = madeEngine().speech)
        speech->stop();
}

State state()
{
    QTextToSpeech *speech = engine();
    if (!speech || speech->state() == QTextToSpeech::Error)
        return State::Unavailable;
    return speech->state() == QTextToSpeech::Speaking ? State::Speaking : State::Ready;
}

SeamRestorer setSpeaker(std::function<void(const QString &, Rate)> newSpeaker)
{
    return SeamRestorer::replace(speaker(), std::move(newSpeaker));
}

} // namespace Speech
