/*
 * Runs three declaration subcommands (valores, converter and exemplo), each on a SessaoCli that
 * supplies the environment and metadata for the duration of the command. valores and converter
 * open an existing file with the session's abreDeclaracao and return SaidaFalha when it yields no
 * declaration. valores feeds the opened tree to TValoresCalculados through FonteCalculoDeclaracao,
 * and ImprimeValores prints the result. converter writes the declaration back with
 * GravaDeclaracao, and exemplo fills a new declaration through CriaExemplo before writing it.
 */
#include "cli/ComandosDeclaracao.h"

#include "base/Excecao.h"
#include "calc/ValoresCalculados.h"
#include "cli/ComandosValores.h"
#include "cli/SessaoCli.h"
#include "declaration/ArquivoDeclaracao.h"
#include "declaration/ExemploDeclaracao.h"
#include "declaration/FluxoDeclaracao.h"
#include "declaration/FonteCalculoDeclaracao.h"

#include <QFileInfo>

namespace tavro::cli {

// args.at(0) is the declaration file; ImprimeValores's return value is the exit code.
int ExecutaValores(const QStringList& args, Contexto& ctx) {
    SessaoCli sessao;
    std::unique_ptr<Declaracao> declaracao = sessao.abreDeclaracao(args.at(0));
    if (!declaracao) {
        return SaidaFalha;
    }
    FonteCalculoDeclaracao fonte(*declaracao);
    auto valores = TValoresCalculados::Prepara(declaracao->arvore(), fonte);
    return ImprimeValores(*valores, ctx.saida);
}

int ExecutaConverter(const QStringList& args, Contexto& ctx) {
    SessaoCli sessao;
    const QString origem = QFileInfo(args.at(0)).absoluteFilePath();
    // With one argument the output path is the origin itself, so the declaration is rewritten in
    // place; both paths are made absolute before use.
    const QString saida = args.size() > 1 ? QFileInfo(args.at(1)).absoluteFilePath() : origem;
    std::unique_ptr<Declaracao> declaracao = sessao.abreDeclaracao(origem);
    if (!declaracao) {
        return SaidaFalha;
    }
    // As the program's save does: a file of another version is kept before it is replaced.
    const CopiaVersaoAnterior copia =
        GuardaVersaoAnterior(saida, declaracao->gerais().codigoMunicipio);
    GravaDeclaracao(*declaracao, saida);
    // An empty caminho means GuardaVersaoAnterior kept no copy, and nothing is reported.
    if (!copia.caminho.isEmpty()) {
        ctx.erros << "O arquivo anterior, da versão " << copia.versao << ", foi guardado em \""
                  << copia.caminho << "\".\n";
    }
    // The absolute output path goes to standard output, so a script can pick it up.
    ctx.saida << saida << '\n';
    return SaidaSucesso;
}

int ExecutaExemplo(const QStringList& args, Contexto& ctx) {
    ParametrosExemplo p;
    QString saida;
    bool temMunicipio = false;
    // Value options consume the next argument through ++i, and the first bare argument becomes
    // SAIDA. Anything else sets ok to false, including an unknown option, a second bare argument
    // or a value option with nothing after it: "--municipio" as the last argument skips the first
    // branch and falls through to the else.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        bool ok = true;
        if (a == QLatin1String("--municipio") && i + 1 < args.size()) {
            p.codigoMunicipio = args.at(++i).toInt(&ok);
            temMunicipio = ok;
        } else if (a == QLatin1String("--instituicoes") && i + 1 < args.size()) {
            p.instituicoes = args.at(++i).toInt(&ok);
        } else if (a == QLatin1String("--preencher")) {
            p.preencher = true;
        } else if (!a.startsWith(QLatin1String("--")) && saida.isEmpty()) {
            saida = a;
        } else {
            ok = false;
        }
        // A value that parses but is negative is refused too: "--instituicoes -3" gives -3 and
        // reports "--instituicoes" as the invalid argument.
        if (!ok || p.instituicoes < 0) {
            ctx.erros << "Argumento inválido: " << a << '\n';
            return SaidaUsoIncorreto;
        }
    }
    // The municipality is required; temMunicipio can only be true here if its value parsed,
    // because a bad value has already returned.
    if (!temMunicipio || saida.isEmpty()) {
        ctx.erros
            << "Uso: tavro-cli exemplo --municipio CODIGO [--instituicoes N] [--preencher] SAIDA\n";
        return SaidaUsoIncorreto;
    }
    SessaoCli sessao;
    // The declaration is built from the session's metadata without opening any file.
    Declaracao declaracao(sessao.metadados);
    CriaExemplo(declaracao, p);
    GravaDeclaracao(declaracao, saida);
    ctx.saida << saida << '\n';
    return SaidaSucesso;
}

}  // namespace tavro::cli
