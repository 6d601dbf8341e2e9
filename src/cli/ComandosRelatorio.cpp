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

constexpr const char* Uso =
    "Uso: tavro-cli relatorio --lista\n"
    "     tavro-cli relatorio NOME ARQUIVO (--pdf SAIDA.pdf | --texto)\n";

int Lista(Contexto& ctx) {
    for (const DefinicaoRelatorio* d : RelatoriosRegistrados()) {
        ctx.saida << d->nome.leftJustified(24) << ' ' << d->descricao << '\n';
    }
    return SaidaSucesso;
}

}  // namespace

int ExecutaRelatorio(const QStringList& args, Contexto& ctx) {
    if (args.size() == 1 && args.at(0) == QLatin1String("--lista")) {
        return Lista(ctx);
    }
    const bool pdf = args.size() == 4 && args.at(2) == QLatin1String("--pdf");
    const bool texto = args.size() == 3 && args.at(2) == QLatin1String("--texto");
    if (!pdf && !texto) {
        ctx.erros << Uso;
        return SaidaUsoIncorreto;
    }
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
    // A question a report asks while it is built (the verification's totals confirmation) is
    // answered Yes; its text goes to standard error.
    InteracaoConsole sim(InteracaoConsole::Politica::SempreSim);
    InteracaoUsuario& anterior = Interacao();
    DefineInteracao(&sim);
    std::unique_ptr<Relatorio> relatorio;
    try {
        relatorio = definicao->monta(contexto);
    } catch (...) {
        DefineInteracao(&anterior);
        throw;
    }
    DefineInteracao(&anterior);
    if (!relatorio) {
        ctx.erros << "O relatório " << definicao->nome
                  << " não tem o que imprimir para esta declaração.\n";
        return SaidaFalha;
    }
    const ModeloPaginas paginas = relatorio->executa();
    if (pdf) {
        const QString saida = QFileInfo(args.at(3)).absoluteFilePath();
        GravaPdf(paginas, saida);
        ctx.saida << saida << '\n';
    } else {
        ctx.saida << TextoModelo(paginas);
    }
    return SaidaSucesso;
}

}  // namespace tavro::cli
