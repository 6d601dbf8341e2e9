// tavro-cli metadados: packing the metadata source and converting single tables.

#include "cli/ComandosMetadados.h"

#include "base/Arquivos.h"
#include "base/Excecao.h"
#include "model/TabelaDados.h"
#include "model/TabelaTexto.h"
#include "shell/inicio/PacotesMetadados.h"

#include <QFile>
#include <QSaveFile>

namespace tavro::cli {

namespace {

// Reads the whole file through LeArquivoInteiro.
QByteArray Le(const QString& caminho) {
    return LeArquivoInteiro(caminho);
}

// QSaveFile replaces the target only on commit. A failed open, a short write or a failed commit
// throws Excecao naming the path, before any commit.
void Grava(const QString& caminho, const QByteArray& conteudo) {
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit()) {
        throw Excecao(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(caminho));
    }
}

}  // namespace

// Dispatches on the first argument; each action needs exactly three arguments, and any other shape
// prints the usage and returns SaidaUsoIncorreto.
int ExecutaMetadados(const QStringList& args, Contexto& ctx) {
    const QString acao = args.value(0);
    if (acao == QLatin1String("empacotar") && args.size() == 3) {
        // Prints each path returned by EmpacotaMetadados, one per line.
        for (const QString& p : EmpacotaMetadados(args.at(1), args.at(2))) {
            ctx.saida << p << '\n';
        }
        return SaidaSucesso;
    }
    if (acao == QLatin1String("xml") && args.size() == 3) {
        // xml: the TSV table is read by LeTabelaTexto and written out by its escreve.
        Grava(args.at(2), LeTabelaTexto(Le(args.at(1)), args.at(1)).escreve());
        return SaidaSucesso;
    }
    if (acao == QLatin1String("tsv") && args.size() == 3) {
        // tsv: the reverse; TabelaDados::Le reads the table and EscreveTabelaTexto produces the
        // TSV text.
        Grava(args.at(2), EscreveTabelaTexto(TabelaDados::Le(Le(args.at(1)), args.at(1))));
        return SaidaSucesso;
    }
    ctx.erros << "Uso: tavro-cli metadados empacotar FONTE DESTINO\n"
                 "     tavro-cli metadados xml TABELA.tsv SAIDA.xml\n"
                 "     tavro-cli metadados tsv TABELA.xml SAIDA.tsv\n";
    return SaidaUsoIncorreto;
}

}  // namespace tavro::cli
