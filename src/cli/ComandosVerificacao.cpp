/*
 * Runs the verificar subcommand: the declaration is opened through SessaoCli, and its inhibited
 * critiques are loaded. Verificacao then runs under a Yes-answering console interaction, and the
 * previous interaction is restored however the run ends. ImprimeVerificacao writes the critiques
 * and totals, and is also used by the transmission; the exit code depends on the pending total.
 */
#include "cli/ComandosVerificacao.h"

#include "base/InteracaoUsuario.h"
#include "cli/SessaoCli.h"
#include "declaration/Declaracao.h"
#include "verification/CriticasInibidas.h"
#include "verification/Verificacao.h"

#include <QRegularExpression>

namespace tavro::cli {

namespace {

// stOK and stNenhum both fall through to "ok".
QString Situacao(StatusCritica status) {
    switch (status) {
        case stPendente:
            return QStringLiteral("pendente");
        case stAviso:
            return QStringLiteral("aviso");
        case stInibida:
            return QStringLiteral("inibida");
        case stOK:
        case stNenhum:
            break;
    }
    return QStringLiteral("ok");
}

// One line whatever the message holds: line breaks become the two characters \n, tabs spaces.
QString MensagemEmUmaLinha(const QString& mensagem) {
    // Compiled once. \r\n is tried before \n and \r, so "a\r\nb" becomes a single "a\\nb" rather
    // than two escapes.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\n|\r"));
    QString m = mensagem;
    m.replace(quebra, QStringLiteral("\\n"));
    m.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return m;
}

}  // namespace

void ImprimeVerificacao(const Verificacao& verificacao, QTextStream& saida) {
    for (const TCritica* c : verificacao.criticas()) {
        // A critique that is not shown keeps both tabs but has an empty message field.
        saida << c->numero() << '\t' << Situacao(c->status()) << '\t'
              << (c->mostrada() ? MensagemEmUmaLinha(c->mensagem()) : QString()) << '\n';
    }
    saida << "Pendências: " << verificacao.totalPendencias()
          << "; Avisos: " << verificacao.totalAvisos()
          << "; Inibidas: " << verificacao.totalInibidas() << '\n';
    saida.flush();
}

int ExecutaVerificar(const QStringList& args, Contexto& ctx) {
    SessaoCli sessao;
    std::unique_ptr<Declaracao> declaracao = sessao.abreDeclaracao(args.at(0));
    if (!declaracao) {
        return SaidaFalha;
    }
    CarregaCriticasInibidas(*declaracao, sessao.ambiente);
    // As "Verificar Dados" with the user answering Yes to the totals confirmation (the question
    // and its totals go to standard error).
    InteracaoConsole sim(InteracaoConsole::Politica::SempreSim);
    // The previous interaction is kept so it can be restored on both normal and exceptional exit
    // from executa.
    InteracaoUsuario& anterior = Interacao();
    DefineInteracao(&sim);
    Verificacao verificacao(*declaracao);
    bool completa = false;
    try {
        completa = verificacao.executa();
    } catch (...) {
        DefineInteracao(&anterior);
        throw;
    }
    DefineInteracao(&anterior);
    // An interrupted run prints no critiques and exits with SaidaFalha.
    if (!completa) {
        ctx.erros << "A verificação foi interrompida.\n";
        return SaidaFalha;
    }
    ImprimeVerificacao(verificacao, ctx.saida);
    // Warnings alone give exit code 0; any pending critique gives 3.
    return verificacao.totalPendencias() > 0 ? SaidaPendencias : SaidaSucesso;
}

}  // namespace tavro::cli
