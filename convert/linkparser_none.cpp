// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "linkparser.h"

// Where Link Grammar is not built (Windows), no sentence is parsed: the import cuts plain English
// by the number of words and says so, as it does for a sentence the parser cannot join.
std::optional<ParsedSentence> LinkParser::parse(const QByteArray &)
{
    return std::nullopt;
}
