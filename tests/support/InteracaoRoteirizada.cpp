/*
 * Implements the scripted user interaction. The espera* calls queue steps in order, and each
 * interaction call (question, message, file choice, notice) goes through proximo. proximo records
 * what was shown, takes the front step and checks its kind, text and icon. A mismatch or an
 * unannounced call adds a GoogleTest failure, and the call then answers as a dismissed dialog
 * would: Nao or Cancelar for a question, an empty path for a file choice, the given sempreExibir
 * for a notice. The object installs itself as the interaction on construction and, on destruction,
 * sets the interaction to null and reports each step left unconsumed.
 */
#include "support/InteracaoRoteirizada.h"

#include <gtest/gtest.h>

namespace tavro::teste {

namespace {

// Names used only in failure messages; "?" covers a value outside the enum.
const char* NomeTipo(InteracaoRoteirizada::Tipo t) {
    switch (t) {
        case InteracaoRoteirizada::Tipo::Pergunta:
            return "pergunta";
        case InteracaoRoteirizada::Tipo::Mensagem:
            return "mensagem";
        case InteracaoRoteirizada::Tipo::Abrir:
            return "escolha de arquivo para abrir";
        case InteracaoRoteirizada::Tipo::Salvar:
            return "escolha de arquivo para salvar";
        case InteracaoRoteirizada::Tipo::Aviso:
            return "aviso";
    }
    return "?";
}

}  // namespace

InteracaoRoteirizada::InteracaoRoteirizada() {
    DefineInteracao(this);
}

// Each leftover step is reported as a separate failure, naming its kind and the text it was
// waiting for.
InteracaoRoteirizada::~InteracaoRoteirizada() {
    DefineInteracao(nullptr);
    for (const Passo& p : passos_) {
        ADD_FAILURE() << "Esperava " << NomeTipo(p.tipo) << " com \"" << p.trecho.toStdString()
                      << "\", que não aconteceu";
    }
}

InteracaoRoteirizada& InteracaoRoteirizada::esperaPergunta(const QString& trecho,
                                                           Resposta resposta) {
    passos_.push_back({Tipo::Pergunta, trecho, resposta, Icone::Nenhum, {}});
    return *this;
}

InteracaoRoteirizada& InteracaoRoteirizada::esperaMensagem(Icone icone, const QString& trecho) {
    passos_.push_back({Tipo::Mensagem, trecho, Resposta::Ok, icone, {}});
    return *this;
}

InteracaoRoteirizada& InteracaoRoteirizada::esperaAviso(const QString& trecho, bool sempreExibir) {
    // The notice's answer is kept as Sim or Nao in resposta, which exibeAviso reads back as a
    // bool.
    passos_.push_back(
        {Tipo::Aviso, trecho, sempreExibir ? Resposta::Sim : Resposta::Nao, Icone::Nenhum, {}});
    return *this;
}

InteracaoRoteirizada& InteracaoRoteirizada::esperaAbrir(const QString& arquivo) {
    // File steps keep an empty trecho; every title contains the empty string, so any title
    // matches.
    passos_.push_back({Tipo::Abrir, {}, Resposta::Ok, Icone::Nenhum, arquivo});
    return *this;
}

InteracaoRoteirizada& InteracaoRoteirizada::esperaSalvar(const QString& arquivo) {
    passos_.push_back({Tipo::Salvar, {}, Resposta::Ok, Icone::Nenhum, arquivo});
    return *this;
}

const InteracaoRoteirizada::Passo* InteracaoRoteirizada::proximo(Tipo tipo, Icone icone,
                                                                 const QString& texto) {
    // Every call is recorded first, including unexpected and mismatched ones.
    registros_.push_back({tipo, icone, texto});
    if (passos_.empty()) {
        ADD_FAILURE() << "Interação inesperada (" << NomeTipo(tipo) << "): " << texto.toStdString();
        return nullptr;
    }
    // The front step is removed even on a mismatch, so the next call is checked against the step
    // after it. The text only has to contain trecho: "Falha" matches "Falha na ação.".
    atual_ = passos_.front();
    passos_.pop_front();
    if (atual_.tipo != tipo || !texto.contains(atual_.trecho) ||
        (atual_.icone != Icone::Nenhum && atual_.icone != icone)) {
        ADD_FAILURE() << "Esperava " << NomeTipo(atual_.tipo) << " com \""
                      << atual_.trecho.toStdString() << "\", veio " << NomeTipo(tipo) << ": "
                      << texto.toStdString();
        return nullptr;
    }
    // Points to atual_, which the next call to proximo overwrites.
    return &atual_;
}

Resposta InteracaoRoteirizada::pergunta(const QString& texto, Botoes botoes, Icone icone,
                                        Resposta) {
    const Passo* p = proximo(Tipo::Pergunta, icone, texto);
    if (p == nullptr) {
        // With no matching step, the refusing answer is given and the default argument is ignored:
        // Nao for the three Sim/Não sets, Cancelar for every other set, including Ok alone.
        return botoes == Botoes::SimNao || botoes == Botoes::SimNaoSimParaTodos ||
                       botoes == Botoes::SimNaoTodos
                   ? Resposta::Nao
                   : Resposta::Cancelar;
    }
    return p->resposta;
}

void InteracaoRoteirizada::mensagem(Icone icone, const QString& texto) {
    proximo(Tipo::Mensagem, icone, texto);
}

QString InteracaoRoteirizada::escolheArquivoAbrir(const QString& titulo, const QString&,
                                                  const QString&) {
    const Passo* p = proximo(Tipo::Abrir, Icone::Nenhum, titulo);
    return p ? p->arquivo : QString();
}

QString InteracaoRoteirizada::escolheArquivoSalvar(const QString& titulo, const QString&,
                                                   const QString&) {
    const Passo* p = proximo(Tipo::Salvar, Icone::Nenhum, titulo);
    return p ? p->arquivo : QString();
}

}  // namespace tavro::teste

namespace tavro::teste {

bool InteracaoRoteirizada::exibeAviso(const QString& texto, bool, bool, bool sempreExibir) {
    const Passo* p = proximo(Tipo::Aviso, Icone::Nenhum, texto);
    // Without a matching step, the notice keeps the always-show state it was given.
    return p ? p->resposta == Resposta::Sim : sempreExibir;
}

}  // namespace tavro::teste
