// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Every property of our own in a window's design file is one the component layer reads: a
// misspelt or forgotten one would otherwise be ignored without a word.
#include "platform/designproperties.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>

class TestDesignFiles : public QObject
{
    Q_OBJECT
private slots:
    void onlyKnownProperties_data();
    void onlyKnownProperties();
};

void TestDesignFiles::onlyKnownProperties_data()
{
    QTest::addColumn<QString>("path");
    const QDir source(QStringLiteral(KUMIRO_SOURCE_DIR));
    for (const char *file :
        {"quiz/kumiro22.ui", "results/unit2.ui", "editor/kumedit.ui", "about/unit1.ui",
            "study/progresswindow.ui", "teacher/teacherreport.ui", "teacher/classsummary.ui"})
        QTest::addRow("%s", file) << source.filePath(QLatin1String(file));
}

void TestDesignFiles::onlyKnownProperties()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    QXmlStreamReader xml(&file);
    int ownProperties = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("property")
            || xml.attributes().value(QLatin1String("stdset")) != QLatin1String("0"))
            continue;
        const QByteArray name = xml.attributes().value(QLatin1String("name")).toUtf8();
        const bool known = std::find(kDesignProperties.begin(), kDesignProperties.end(),
                               std::string_view(name.constData(), name.size()))
            != kDesignProperties.end();
        QVERIFY2(known,
            qPrintable(QStringLiteral("%1, line %2: unknown property \"%3\"")
                           .arg(path)
                           .arg(xml.lineNumber())
                           .arg(QString::fromUtf8(name))));
        ++ownProperties;
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Every window's design sets at least its border and size.
    QVERIFY(ownProperties >= 3);
}

QTEST_GUILESS_MAIN(TestDesignFiles)
#include "tst_designfiles.moc"
