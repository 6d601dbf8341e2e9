#pragma once
// The metadata packages of a run, each file extracted into the work folder only when its table
// is first read: a run that never chooses a municipality never inflates the municipality
// tables, and one that does inflates those of its own state only.
//
// Each package is decrypted into the work folder at start and its entries listed, with the
// checks an extraction makes before writing (entry names, declared size): a package that is not
// a readable zip still stops the start. What only inflating shows (a damaged entry, a full
// disk) shows when its table is first needed, as the same stop naming the package, whose text
// then reaches the user through the flow that needed the table.
//
// Invariants: when two packages hold a file of the same name, the one registered later wins,
// whichever is extracted first, because each package extracts only the files it wins. A file is
// extracted once; a package's zip is removed once every file it wins is extracted, and otherwise
// stays in the work folder, which the run removes at its end. A failed extraction leaves the
// file pending, so every later need of it fails the same way.
//
// Thread safety: fornece and prepara may be called from several threads at once (an open reads
// the municipality's reference figures on a second thread while the first reads the state's
// municipalities). A file is extracted by one thread; another thread needing the same file
// waits for it, and other files, of the same package or not, are extracted meanwhile. adiciona
// is for the start alone, before any other thread uses the object.

#include <QHash>
#include <QString>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace tavro {

class PacotesPendentes {
public:
    explicit PacotesPendentes(QString pastaTrabalho);

    // Registers a decrypted package after the others: `zip` in the work folder, `pacote` the
    // encrypted file, named in messages. Raises EParadaInicio when its entries cannot be listed.
    void adiciona(const QString& pacote, const QString& zip);
    // True when a pending package holds `arquivo` (its name in the work folder), not extracted.
    bool fornece(const QString& arquivo) const;
    // Extracts the file at `caminho` from the package that wins it, unless already extracted.
    // Raises EParadaInicio naming the package when it cannot be extracted.
    void prepara(const QString& caminho);

private:
    struct Pacote {
        QString pacote;
        QString zip;
        int pendentes = 0;  // files it wins not yet extracted; at 0 its zip goes
    };
    struct Arquivo {
        std::size_t pacote = 0;  // the package that wins it
        bool extraido = false;
        bool emExtracao = false;  // by one thread, the lock released meanwhile
    };
    QString pasta_;
    std::vector<Pacote> pacotes_;
    QHash<QString, Arquivo> arquivos_;  // by name in the work folder; fixed after the start
    mutable std::mutex trava_;          // guards the flags and counts after the start
    std::condition_variable extracaoConcluida_;
};

}  // namespace tavro
