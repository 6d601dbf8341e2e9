#pragma once
// The main window over the complete test metadata, with its files in a temporary program
// folder, on the offscreen platform: the base of the window tests that run whole flows.

#include "base/Ambiente.h"
#include "shell/ui/Principal.h"

#include "support/PastaTeste.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class QComboBox;

namespace tavro {
struct Metadados;
class SessaoDeclaracao;
class TPasta;
}  // namespace tavro

namespace tavro::teste {

class JanelaCompleta : public ::testing::Test {
protected:
    JanelaCompleta();
    ~JanelaCompleta() override;

    // The work and declaration folders, the metadata and the program's environment.
    void preparaAmbiente();
    // A fresh session and window, shown and active; `antesDeMostrar` may set the window's hooks.
    void abreJanela(const std::function<void(TfrmTavro&)>& antesDeMostrar = {});
    // Drops the window and its session, with nothing left to ask.
    void fechaJanela();
    // "Novo", Goiás, Anápolis, no indirect administration: as the user makes it.
    void novaDeclaracao();

    Declaracao& declaracao() { return janela->declaracao(); }
    // "Novo" for Anápolis (Goiás) without the indirect administration, the flow's questions
    // answered; the declaration is left without unsaved changes.
    void novaDeclaracaoAnapolis();
    // The first folder with that code at or after `depoisDe`, loaded; null when none.
    TPasta* pastaCarregada(int codigo, int depoisDe = 0);
    // What the user does in a chooser: picks the entry with that text.
    static void escolhe(QComboBox* seletor, const QString& texto);

    PastaTeste pasta;
    QString trabalho;
    QString arquivos;
    std::unique_ptr<Metadados> metadados;
    Ambiente ambiente;
    std::unique_ptr<SessaoDeclaracao> sessao;
    std::unique_ptr<TfrmTavro> janela;
};

}  // namespace tavro::teste
