// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "tapplication.h"

#include "datafile.h"
#include "helpviewer.h"
#include "messagebox.h"
#include "problem/cp932codec.h"
#include "problem/failures.h"
#include "tfont.h"
#include "tform.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

TApplication *s_instance = nullptr;

// Japanese gothic typefaces, best match first: Windows' own where the design's face is missing
// (it is on every Japanese Windows), then Debian's, which the Windows build also ships.
const QStringList kGothicSubstitutes = {
    QStringLiteral("Yu Gothic"),
    QStringLiteral("Meiryo"),
    QStringLiteral("IPAPGothic"),
    QStringLiteral("IPA Pゴシック"),
    QStringLiteral("Noto Sans CJK JP"),
    QStringLiteral("VL PGothic"),
    QStringLiteral("TakaoPGothic"),
    QStringLiteral("IPAGothic"),
};

void installJapaneseTranslations(QApplication &application)
{
    auto *translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
            QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

TApplication::TApplication(int &argc, char **argv)
    : m_ownApplication(std::make_unique<QApplication>(argc, argv))
{
    setUp();
}

TApplication::TApplication()
{
    Q_ASSERT(qApp);
    setUp();
}

TApplication::~TApplication()
{
    for (const auto &forget : m_deferred)
        forget();
    // Windows go in the reverse order of their creation, while Qt still runs.
    while (!m_forms.empty()) {
        m_forms.back().second();
        m_forms.pop_back();
    }
    m_helpViewer.reset(); // the help window closes with the program
    s_instance = nullptr;
}

void TApplication::setUp()
{
    s_instance = this;
    // The IPA font beside the program, where a build ships one (Windows): a Windows without
    // Japanese faces still shows the sentences.
    if (const QString shipped = findDataFile(QStringLiteral("ipagp.ttf")); !shipped.isEmpty())
        QFontDatabase::addApplicationFont(shipped);
    QFont::insertSubstitutions(QString::fromUtf8(kGothicFace), kGothicSubstitutes);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kumiro.png")));
    installJapaneseTranslations(*qobject_cast<QApplication *>(QCoreApplication::instance()));
}

TApplication *TApplication::instance()
{
    return s_instance;
}

void TApplication::setTitle(const Cp932String &title)
{
    m_title = title;
    QCoreApplication::setApplicationName(decodeCp932(title));
}

void TApplication::helpContents()
{
    const QString name = decodeCp932(m_helpFile);
    const QString path = findHelpFile(name);
    if (path.isEmpty())
        throw Failure(QStringLiteral("ヘルプファイル %1 が見つかりません。").arg(name));
    helpViewer().showContents(path);
}

HelpViewer &TApplication::helpViewer()
{
    if (!m_helpViewer)
        m_helpViewer = std::make_unique<HelpViewer>();
    return *m_helpViewer;
}

void TApplication::adoptForm(std::unique_ptr<TForm> form, std::function<void()> forget)
{
    if (!m_mainForm)
        m_mainForm = form.get();
    m_forms.emplace_back(std::move(form), std::move(forget));
}

int TApplication::run()
{
    if (m_mainForm)
        m_mainForm->show();
    return QApplication::exec();
}

void TApplication::terminate()
{
    QCoreApplication::quit();
}

void TApplication::showException(const std::exception &error)
{
    const QString caption
        = s_instance ? decodeCp932(s_instance->title()) : QCoreApplication::applicationName();
    showMessageBox({caption, QString::fromUtf8(error.what()), MessageIcon::Error});
}
