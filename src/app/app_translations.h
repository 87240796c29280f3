#pragma once

#include <QStringList>

class QCoreApplication;

// Qt's own texts (file dialogs, standard buttons, sizes and dates) in Brazilian Portuguese: Qt's
// catalogues from the system, then the program's catalogue for what they lack. Returns the
// catalogues that could not be loaded.
QStringList installTranslations(QCoreApplication &app);
