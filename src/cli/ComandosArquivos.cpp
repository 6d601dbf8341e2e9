/*
 * Implements the file subcommands exportar-csv, importar-csv, incorporar and importar-ops. Each
 * command opens the declaration through a SessaoCli and gives up with SaidaFalha when that returns
 * null. It then reads the second file, applies what was read, and reports any read problems on the
 * error stream. Except for the export, every command ends by writing the declaration back to its
 * own absolute path with Grava and printing that path.
 */
#include "cli/ComandosArquivos.h"

#include "base/Excecao.h"
#include "base/InteracaoUsuario.h"
#include "cli/SessaoCli.h"
#include "declaration/ArquivoDeclaracao.h"
#include "declaration/ArquivoEntrada.h"
#include "declaration/ExportacaoCsv.h"
#include "declaration/ImportacaoCsv.h"
#include "declaration/IncorporarDados.h"
#include "declaration/ReceitaVeska.h"

#include <QFileInfo>

namespace tavro::cli {

namespace {

// Does nothing when there are no problems to report. Otherwise it writes the full log for the
// source path and puts only the file name in the warning.
void Ocorrencias(const OcorrenciasLeitura& ocorrencias, const QString& origem, Contexto& ctx) {
    if (!ocorrencias.vazia()) {
        ocorrencias.gravaLog(origem);
        ctx.erros << QuebrasDeLinha(ocorrencias.aviso(QFileInfo(origem).fileName())) << '\n';
    }
}

// Writes the changed declaration back where it was read from.
int Grava(const Declaracao& d, const QString& arquivo, Contexto& ctx) {
    // Prints the path on standard output only after writing, so the printed path means the write
    // finished.
    GravaDeclaracao(d, arquivo);
    ctx.saida << arquivo << '\n';
    return SaidaSucesso;
}

// "receita-direta,limites" -> the parts; false for an unknown name.
bool LePartes(const QString& lista, PartesIncorporacao& p) {
    // Clears the flags before reading, so a --partes list replaces the Todas default instead of
    // adding to it. A list with no names, such as ",", sets nothing and is rejected by alguma().
    // Names are trimmed, so "receita-direta, limites" is accepted.
    p = {};
    for (const QString& nome : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString n = nome.trimmed();
        if (n == QLatin1String("receita-direta")) {
            p.receitaDireta = true;
        } else if (n == QLatin1String("despesa-direta")) {
            p.despesaDireta = true;
        } else if (n == QLatin1String("receita-indireta")) {
            p.receitaIndireta = true;
        } else if (n == QLatin1String("despesa-indireta")) {
            p.despesaIndireta = true;
        } else if (n == QLatin1String("complementares")) {
            p.complementares = true;
        } else if (n == QLatin1String("demonstrativo")) {
            p.demonstrativo = true;
        } else if (n == QLatin1String("limites")) {
            p.limites = true;
        } else {
            return false;
        }
    }
    return p.alguma();
}

}  // namespace

int ExecutaExportarCsv(const QStringList& args, Contexto& ctx) {
    SessaoCli sessao;
    // At least two arguments are guaranteed by the limits in the command table, so args.at(0) and
    // args.at(1) are in range.
    std::unique_ptr<Declaracao> d = sessao.abreDeclaracao(args.at(0));
    if (!d) {
        return SaidaFalha;
    }
    const QString saida = QFileInfo(args.at(1)).absoluteFilePath();
    GravaExportacaoCsv(*d, 0, saida);
    ctx.saida << saida << '\n';
    return SaidaSucesso;
}

int ExecutaImportarCsv(const QStringList& args, Contexto& ctx) {
    SessaoCli sessao;
    const QString arquivo = QFileInfo(args.at(0)).absoluteFilePath();
    std::unique_ptr<Declaracao> d = sessao.abreDeclaracao(arquivo);
    if (!d) {
        return SaidaFalha;
    }
    ImportacaoCsv importacao;
    // Only ECsvRecusado is caught here. Because the catch returns before AplicaImportacaoCsv, a
    // refused file leaves the declaration unchanged in memory and on disk. Other exceptions thrown
    // while reading propagate to the caller.
    try {
        importacao = LeImportacaoCsv(*d, LeArquivoEntrada(args.at(1)), 0);
    } catch (const ECsvRecusado& e) {
        ctx.erros << "O arquivo " << args.at(1)
                  << " não foi importado; a declaração não foi alterada:\n";
        for (const QString& p : e.problemas()) {
            ctx.erros << "  " << p << '\n';
        }
        return SaidaFalha;
    }
    AplicaImportacaoCsv(*d, importacao);
    Ocorrencias(importacao.ocorrencias, args.at(1), ctx);
    return Grava(*d, arquivo, ctx);
}

int ExecutaIncorporar(const QStringList& args, Contexto& ctx) {
    PartesIncorporacao partes = PartesIncorporacao::Todas();
    QStringList arquivos;
    // --partes and the two files may appear in any order. The first non-option argument is the
    // declaration that gets written, and the second is the source. A repeated --partes keeps the
    // last list.
    for (int i = 0; i < args.size(); ++i) {
        // A trailing --partes with no value fails this test and reaches the "Argumento inválido"
        // branch.
        if (args.at(i) == QLatin1String("--partes") && i + 1 < args.size()) {
            if (!LePartes(args.at(++i), partes)) {
                ctx.erros << "Partes inválidas: " << args.at(i)
                          << " (receita-direta, despesa-direta, receita-indireta, "
                             "despesa-indireta, complementares, demonstrativo, limites)\n";
                return SaidaUsoIncorreto;
            }
        } else if (!args.at(i).startsWith(QLatin1String("--"))) {
            arquivos << args.at(i);
        } else {
            ctx.erros << "Argumento inválido: " << args.at(i) << '\n';
            return SaidaUsoIncorreto;
        }
    }
    // The table allows two to four arguments, so a call such as "A B C" gets past the table's
    // count check and is rejected here as three files.
    if (arquivos.size() != 2) {
        ctx.erros << "Uso: tavro-cli incorporar ARQUIVO OUTRO [--partes PARTE,...]\n";
        return SaidaUsoIncorreto;
    }
    SessaoCli sessao;
    const QString arquivo = QFileInfo(arquivos.at(0)).absoluteFilePath();
    std::unique_ptr<Declaracao> d = sessao.abreDeclaracao(arquivo);
    if (!d) {
        return SaidaFalha;
    }
    Incorporacao incorporacao =
        LeIncorporacao(*d, LeArquivoEntrada(arquivos.at(1)), arquivos.at(1), partes);
    DecideInstituicoes(incorporacao, NovasInstituicoes::Todas);
    AplicaIncorporacao(*d, incorporacao);
    Ocorrencias(incorporacao.ocorrencias(), arquivos.at(1), ctx);
    return Grava(*d, arquivo, ctx);
}

int ExecutaImportarOps(const QStringList& args, Contexto& ctx) {
    SessaoCli sessao;
    const QString arquivo = QFileInfo(args.at(0)).absoluteFilePath();
    std::unique_ptr<Declaracao> d = sessao.abreDeclaracao(arquivo);
    if (!d) {
        return SaidaFalha;
    }
    const ReceitaVeska receita = LeReceitaVeska(*d, LeArquivoEntrada(args.at(1)), args.at(1));
    // A source with no revenue folder only produces a warning. The command still applies the
    // result and writes the declaration. Only a declaration without a direct revenue sheet stops
    // it before the write.
    if (!receita.temOrigem) {
        ctx.erros << "O arquivo " << args.at(1)
                  << " não tem a pasta de receitas (grupo 0, pasta 3): nada foi importado.\n";
    } else if (receita.pasta == nullptr) {
        ctx.erros << "A declaração não tem planilha de receita da administração direta.\n";
        return SaidaFalha;
    }
    // Accounts that have subaccounts are reported one by one but do not stop the import of the
    // others.
    for (const QString& conta : receita.contasComSubcontas) {
        ctx.erros << "A conta " << conta << " possui subcontas e não pode ser importada.\n";
    }
    AplicaReceitaVeska(*d, receita);
    Ocorrencias(receita.ocorrencias, args.at(1), ctx);
    return Grava(*d, arquivo, ctx);
}

}  // namespace tavro::cli
