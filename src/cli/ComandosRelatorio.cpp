/*
 * Runs the relatorio subcommand. LeOpcoes reads what follows NOME ARQUIVO into Opcoes, and
 * ProcuraRelatorio finds the report by name. The declaration is opened through SessaoCli with the
 * municipality's inhibited critiques, and the report is built under a console interaction that
 * answers Yes. Its page model then goes either to a PDF file or, as text, to standard output.
 */
#include "cli/ComandosRelatorio.h"

#include "base/InteracaoUsuario.h"
#include "cli/SessaoCli.h"
#include "declaration/Declaracao.h"
#include "reports/Pdf.h"
#include "reports/RegistroRelatorios.h"
#include "verification/CriticasInibidas.h"

#include <QFileInfo>

namespace tavro::cli {

namespace {

// Printed on standard error for any malformed argument list.
constexpr const char* Uso =
    "Uso: tavro-cli relatorio --lista\n"
    "     tavro-cli relatorio NOME ARQUIVO (--pdf SAIDA.pdf | --texto)\n"
    "     tavro-cli relatorio planilha ARQUIVO --pasta COD_PAST [--instituicao CODIGO]\n"
    "                         (--pdf SAIDA.pdf | --texto)\n";

// What follows NOME ARQUIVO.
struct Opcoes {
    QString pdf;  // empty: --texto
    // Stays at -1 when the option is absent, and is passed to ContextoRelatorio as it is.
    int pasta = -1;
    int instituicao = -1;
};

// A whole number >= 0 for an option; -1 when the text is not one.
int Codigo(const QString& texto) {
    // For example "007" gives 7, while "-5" and "abc" both give -1.
    bool ok = false;
    const int n = texto.toInt(&ok);
    return ok && n >= 0 ? n : -1;
}

// False on anything but one output choice and, at most once each, the folder options.
bool LeOpcoes(const QStringList& args, Opcoes& opcoes) {
    // texto and a non-empty pdf exclude each other: in "--pdf a.pdf --texto" the second option
    // matches no branch and the function returns false.
    bool texto = false;
    bool temPasta = false;
    bool temInstituicao = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // An option that needs a value but comes last falls through to the else and fails.
        const bool temValor = i + 1 < args.size();
        if (a == QLatin1String("--texto") && !texto && opcoes.pdf.isEmpty()) {
            texto = true;
        } else if (a == QLatin1String("--pdf") && temValor && !texto && opcoes.pdf.isEmpty()) {
            opcoes.pdf = args.at(++i);
        } else if (a == QLatin1String("--pasta") && temValor && !temPasta) {
            temPasta = true;
            opcoes.pasta = Codigo(args.at(++i));
            if (opcoes.pasta < 0) {
                return false;
            }
        } else if (a == QLatin1String("--instituicao") && temValor && !temInstituicao) {
            temInstituicao = true;
            opcoes.instituicao = Codigo(args.at(++i));
            if (opcoes.instituicao < 0) {
                return false;
            }
        } else {
            return false;
        }
    }
    // One output choice is required, and --instituicao is accepted only together with --pasta, so
    // "--texto --instituicao 3" is refused.
    return (texto || !opcoes.pdf.isEmpty()) && (temPasta || !temInstituicao);
}

// Each name is padded to 24 columns so the descriptions line up.
int Lista(Contexto& ctx) {
    for (const DefinicaoRelatorio* d : RelatoriosRegistrados()) {
        ctx.saida << d->nome.leftJustified(24) << ' ' << d->descricao << '\n';
    }
    return SaidaSucesso;
}

}  // namespace

int ExecutaRelatorio(const QStringList& args, Contexto& ctx) {
    // --lista is recognised only as the sole argument.
    if (args.size() == 1 && args.at(0) == QLatin1String("--lista")) {
        return Lista(ctx);
    }
    Opcoes opcoes;
    // NOME, ARQUIVO and at least the output option are needed; options are read from the third
    // argument on.
    if (args.size() < 3 || !LeOpcoes(args.mid(2), opcoes)) {
        ctx.erros << Uso;
        return SaidaUsoIncorreto;
    }
    // The report name is checked before the session is created, so an unknown name fails without
    // opening the declaration.
    const DefinicaoRelatorio* definicao = ProcuraRelatorio(args.at(0));
    if (definicao == nullptr) {
        ctx.erros << "Relatório desconhecido: " << args.at(0)
                  << " (tavro-cli relatorio --lista mostra os nomes)\n";
        return SaidaUsoIncorreto;
    }

    SessaoCli sessao;
    std::unique_ptr<Declaracao> declaracao = sessao.abreDeclaracao(args.at(1));
    if (!declaracao) {
        return SaidaFalha;
    }
    // The declaration as the program has it open, with the municipality's inhibited critiques.
    CarregaCriticasInibidas(*declaracao, sessao.ambiente);
    ContextoRelatorio contexto{*declaracao};
    contexto.codigoPasta = opcoes.pasta;
    contexto.codigoInstituicao = opcoes.instituicao;
    // A question a report asks while it is built (the verification's totals confirmation) is
    // answered Yes; its text goes to standard error.
    InteracaoConsole sim(InteracaoConsole::Politica::SempreSim);
    InteracaoUsuario& anterior = Interacao();
    DefineInteracao(&sim);
    std::unique_ptr<Relatorio> relatorio;
    // Only building the report runs under the Yes interaction; the previous one is restored both
    // when monta throws and when it returns, before executa runs.
    try {
        relatorio = definicao->monta(contexto);
    } catch (...) {
        DefineInteracao(&anterior);
        throw;
    }
    DefineInteracao(&anterior);
    // A null report means there is nothing to print for this declaration, and the command exits
    // with SaidaFalha.
    if (!relatorio) {
        ctx.erros << "O relatório " << definicao->nome
                  << " não tem o que imprimir para esta declaração.\n";
        return SaidaFalha;
    }
    const ModeloPaginas paginas = relatorio->executa();
    if (!opcoes.pdf.isEmpty()) {
        // The absolute PDF path is printed once the file is written.
        const QString saida = QFileInfo(opcoes.pdf).absoluteFilePath();
        GravaPdf(paginas, saida);
        ctx.saida << saida << '\n';
    } else {
        ctx.saida << TextoModelo(paginas);
    }
    return SaidaSucesso;
}

}  // namespace tavro::cli
