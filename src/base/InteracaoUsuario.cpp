/*
 * Keeps the interaction in use as a replaceable pointer with a console fallback, and implements
 * the console side. There a question's answer is the caller's default unless the policy forces Sim
 * or Não and the buttons offer that answer, and every text goes to standard error with its line
 * breaks made plain.
 */
#include "base/InteracaoUsuario.h"

#include "base/Excecao.h"

#include <cstdio>

namespace tavro {

namespace {

// A function-local static, built on first use, so Interacao() works before anything is installed.
InteracaoConsole& ConsolePadrao() {
    static InteracaoConsole console;
    return console;
}

InteracaoUsuario*& Atual() {
    static InteracaoUsuario* atual = nullptr;
    return atual;
}

const char* Rotulo(Icone icone) {
    switch (icone) {
        case Icone::Erro:
            return "Erro";
        case Icone::Aviso:
            return "Aviso";
        case Icone::Informacao:
            return "Informação";
        case Icone::Pergunta:
            return "Pergunta";
        case Icone::Nenhum:
            break;
    }
    return "TAVRO";
}

// Whether the button set shows this answer; for example, SempreSim with Botoes::Ok finds no Sim,
// so the default answer stands.
bool Oferece(Botoes botoes, Resposta r) {
    switch (botoes) {
        case Botoes::Ok:
            return r == Resposta::Ok;
        case Botoes::OkCancelar:
            return r == Resposta::Ok || r == Resposta::Cancelar;
        case Botoes::SimNao:
            return r == Resposta::Sim || r == Resposta::Nao;
        case Botoes::SimNaoCancelar:
            return r == Resposta::Sim || r == Resposta::Nao || r == Resposta::Cancelar;
        case Botoes::SimNaoSimParaTodos:
            return r == Resposta::Sim || r == Resposta::Nao || r == Resposta::SimParaTodos;
        case Botoes::SimNaoTodos:
            return r != Resposta::Ok && r != Resposta::Cancelar;
    }
    return false;
}

}  // namespace

// The base notice is a plain information message; with no check box to clear, the incoming state
// is returned unchanged.
bool InteracaoUsuario::exibeAviso(const QString& texto, bool, bool, bool sempreExibir) {
    mensagem(Icone::Informacao, texto);
    return sempreExibir;
}

// Ok for the two Ok sets and Sim for every Sim/Não set; it serves as the default answer.
Resposta InteracaoUsuario::PrimeiroBotao(Botoes botoes) {
    return (botoes == Botoes::Ok || botoes == Botoes::OkCancelar) ? Resposta::Ok : Resposta::Sim;
}

Resposta InteracaoConsole::pergunta(const QString& texto, Botoes botoes, Icone icone,
                                    Resposta padrao) {
    Resposta r = padrao;
    if (politica_ == Politica::SempreSim && Oferece(botoes, Resposta::Sim)) {
        r = Resposta::Sim;
    } else if (politica_ == Politica::SempreNao && Oferece(botoes, Resposta::Nao)) {
        r = Resposta::Nao;
    }
    // Indexed by the Resposta value, so the names must follow the enum's order.
    static const char* nomes[] = {"Ok",  "Cancelar",       "Sim",
                                  "Não", "Sim para Todos", "Não para Todos"};
    std::fprintf(stderr, "%s: %s [%s]\n", Rotulo(icone), QuebrasDeLinha(texto).toUtf8().constData(),
                 nomes[static_cast<int>(r)]);
    return r;
}

void InteracaoConsole::mensagem(Icone icone, const QString& texto) {
    std::fprintf(stderr, "%s: %s\n", Rotulo(icone), QuebrasDeLinha(texto).toUtf8().constData());
}

InteracaoUsuario& Interacao() {
    InteracaoUsuario* atual = Atual();
    return atual != nullptr ? *atual : ConsolePadrao();
}

void DefineInteracao(InteracaoUsuario* interacao) {
    Atual() = interacao;
}

void MostraErro(const QString& mensagem, bool levanta) {
    if (levanta) {
        throw Excecao(mensagem);
    }
    Interacao().erro(mensagem);
}

QString QuebrasDeLinha(const QString& texto) {
    QString r = texto;
    r.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return r;
}

}  // namespace tavro
