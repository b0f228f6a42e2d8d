// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QByteArray>
#include <QString>
#include <utility>

/**
 * @brief JSON written straight into bytes, laid out as QJsonDocument::Indented lays it out (four
 * spaces a level, "key": value, strings escaped as Qt escapes them), so that a large report
 * needs no document in memory beside its text. The caller gives the keys in QJsonObject's
 * order (sorted), and the writer puts in the commas and line breaks.
 */
class JsonWriter
{
public:
    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    void key(const char *name);
    void string(const QString &text);
    void number(qint64 value);
    /** The text written since the last take, which the writer forgets; the writer goes on. */
    QByteArray takeWritten() { return std::exchange(m_out, {}); }
    /** The rest of the text, ending in a line break as QJsonDocument::toJson's does. */
    QByteArray take();

private:
    void open(char bracket);
    void close(char bracket);
    /** Before a value: its comma and indentation, unless it follows its key. */
    void startValue();
    void indent();

    QByteArray m_out;
    int m_depth = 0;
    bool m_empty = true; // nothing yet in the innermost object or array
    bool m_afterKey = false;
};
