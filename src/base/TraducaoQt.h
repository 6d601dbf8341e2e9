#pragma once
// Qt's own texts in Portuguese. The program speaks only Portuguese, but the standard pieces Qt
// draws (the file dialog, the print dialog, the context menu of a text field, the wizard's
// buttons, the standard buttons of a box) carry English texts unless Qt's translation is
// installed. Whatever the system's language, the window program installs Brazilian Portuguese.

class QCoreApplication;
class QString;

namespace tavro {

// Installs Qt's Brazilian Portuguese translation into `app`. Looks first in a "translations"
// folder beside the program (a deployment that carries its own), then in Qt's translations
// folder. Returns false, leaving Qt's English texts, when neither holds the translation.
bool InstalaTraducaoQt(QCoreApplication& app);

}  // namespace tavro
