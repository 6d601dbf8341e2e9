#pragma once
// The metadata packages of a run, each extracted into the work folder only when one of its
// tables is first read: a run that never chooses a municipality never inflates the municipality
// tables.
//
// Each package is decrypted into the work folder at start and its entries listed, with the
// checks an extraction makes before writing (entry names, declared size): a package that is not
// a readable zip still stops the start. What only inflating shows (a damaged entry, a full
// disk) shows when one of its tables is first needed, as the same stop, whose text then reaches
// the user through the flow that needed the table.
//
// Invariants: when two packages hold a file of the same name, the one registered later wins,
// whichever is extracted first, because each package extracts only the files it wins. A package
// is extracted once, and its zip is removed then. A failed extraction leaves the package pending,
// so every later need fails the same way; its zip stays in the work folder, which the run
// removes at its end.
//
// Thread safety: fornece and prepara may be called from several threads at once (an open reads
// the municipality's reference figures on a second thread while the first builds the tree). A
// package is extracted by one thread at a time; another thread needing it waits for that
// extraction, while the extraction of other packages goes on. adiciona is for the start alone,
// before any other thread uses the object.

#include <QHash>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace tavro {

class PacotesPendentes {
public:
    explicit PacotesPendentes(QString pastaTrabalho);

    // Registers a decrypted package after the others: `zip` in the work folder, `pacote` the
    // encrypted file, named in messages. Raises EParadaInicio when its entries cannot be listed.
    void adiciona(const QString& pacote, const QString& zip);
    // True when a pending package holds `arquivo` (its name in the work folder).
    bool fornece(const QString& arquivo) const;
    // Extracts the pending package that holds the file at `caminho`, if any. Raises
    // EParadaInicio naming the package when it cannot be extracted.
    void prepara(const QString& caminho);

private:
    struct Pacote {
        QString pacote;
        QString zip;
        QStringList arquivos;     // the files it wins
        bool extraido = false;    // or nothing left to extract
        bool emExtracao = false;  // by one thread, the lock released meanwhile
    };
    // Done with the package: its zip goes.
    static void descarta(Pacote& p);
    QString pasta_;
    std::vector<Pacote> pacotes_;
    QHash<QString, std::size_t> dono_;  // file name -> the package that wins it
    mutable std::mutex trava_;          // guards the packages' flags after the start
    std::condition_variable extracaoConcluida_;
};

}  // namespace tavro
