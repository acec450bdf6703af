#pragma once

// The window's texts that are not in its layout or its action table, each written once.

#include <QString>

QString ProgramVersion();
QString AboutTitle();
QString AboutText();
