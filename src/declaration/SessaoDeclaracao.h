#pragma once
// The run's open declaration, as one replaceable object. "Novo" and a successful open swap in
// a fresh Declaracao instead of emptying the current one, so a half-read file never mixes with
// what was open; whoever binds to the declaration (the main window, the calculated values)
// listens to `trocada` and binds again.
//
// Invariants: there is always a current declaration (atual() never dangles). During `trocada`
// the new declaration is already current and the previous one is still alive, so observers can
// let go of it (stop observing its lists, tree and signals); it is freed right after the
// signal.

#include "declaration/Declaracao.h"

#include <QObject>
#include <QString>

#include <memory>

namespace tavro {

class SessaoDeclaracao : public QObject {
    Q_OBJECT
public:
    explicit SessaoDeclaracao(Metadados& metadados, QObject* parent = nullptr);
    ~SessaoDeclaracao() override;

    Metadados& metadados() const { return metadados_; }
    Declaracao& atual() const { return *atual_; }

    // An empty declaration (no municipality, empty tree) replaces the current one.
    void nova();
    // Opens `caminho` into a fresh declaration (AbreDeclaracao: year, period and version
    // checks, conversion) and swaps it in when the read succeeded. False, with the current
    // declaration untouched, when the file was refused.
    bool abre(const QString& caminho, const QString& pastaArquivos);
    // Makes `nova` (not null) the current declaration.
    void troca(std::unique_ptr<Declaracao> nova);

Q_SIGNALS:
    // atual() is the new declaration; `anterior` is freed once the signal returns.
    void trocada(tavro::Declaracao& anterior);

private:
    Metadados& metadados_;
    std::unique_ptr<Declaracao> atual_;
};

}  // namespace tavro
