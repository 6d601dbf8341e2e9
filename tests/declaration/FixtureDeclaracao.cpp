/*
 * Builds small in-memory metadata for the declaration tests, and a Goiânia declaration filled with
 * fixed general data and a few typed cells. MetadadosDeclaracao binds both table groups to the
 * work folder and fills each table from tab-separated text, whose first line gives the column
 * names and types. It also writes the Goiás municipality file there. CenarioDeclaracao creates the
 * folders, the metadata and the declaration in that order, loads the municipalities and builds the
 * tree before typing values, and ends by marking the declaration changed. gravaAlterado produces a
 * file that differs from a faithful save by one textual substitution.
 */
#include "FixtureDeclaracao.h"

#include "base/Numeros.h"
#include "declaration/ApoioArquivo.h"
#include "declaration/ArquivoDeclaracao.h"
#include "declaration/FluxoDeclaracao.h"
#include "declaration/Municipios.h"
#include "model/Pasta.h"
#include "model/TabelaTexto.h"
#include "support/TabelaTeste.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace tavro::teste {

std::unique_ptr<Metadados> MetadadosDeclaracao(const QString& pastaTrabalho) {
    auto m = std::make_unique<Metadados>();
    m->ano = 2006;
    m->periodo = 6;
    // Binding happens before any table is filled, the same order MetadadosCompletos keeps because
    // binding drops what a table holds.
    m->classes.vincula(pastaTrabalho);
    m->geral.vincula(pastaTrabalho);
    // `\N` fields, such as the group of folders 2, 6, 21 and 22, are kept apart from empty fields,
    // which appear where a folder has no display code, class, abbreviation or notice.
    DefineTabela(
        m->classes.cdsPasta,
        "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_EXIB:string:3\tCOD_SUBF:"
        "string:3\tNOM_PAST:string:100\t"
        "COD_GRUP:integer\tNUM_NIVE:integer\tNUM_ORDE:integer\tIDN_DESP_RECE:string:1\tIDN_DIRE_"
        "INDI:string:1\t"
        "IDN_TIPO_PAST:string:1\tIDN_CLAS:string:1\tNOM_ABRV:string:50\tDES_AVIS_ENTR:string:"
        "2500\tIDN_EXIB_CODI:string:1\n"
        "2006\t6\t1\t\t\tReceitas\t3\t2\t1\tR\tD\tE\t\t\t\tN\n"
        "2006\t6\t2\t\t\tDespesas\t\\N\t2\t2\tD\tD\t\t\t\t\tN\n"
        "2006\t6\t3\t361\t361\tEnsino Fundamental\t3\t3\t3\tD\tD\tE\tP\t\t\tS\n"
        "2006\t6\t4\t96\t96\tOutros\t3\t3\t4\tD\tD\tE\tP\t\t\tS\n"
        "2006\t6\t5\t\t\tInformações Complementares\t3\t3\t5\tD\tD\tI\tF\t\t\tN\n"
        "2006\t6\t6\t\t\tRecursos dos Programas\t\\N\t2\t6\tR\tD\tN\t\t\t\tN\n"
        "2006\t6\t11\t\t\tReceitas\t3\t3\t1\tR\tI\tE\t\t\t\tN\n"
        "2006\t6\t13\t361\t361\tEnsino Fundamental\t3\t3\t2\tD\tI\tE\tP\t\t\tS\n"
        "2006\t6\t15\t\t\tInformações Complementares\t3\t3\t3\tD\tI\tI\tP\t\t\tN\n"
        "2006\t6\t21\t\t\tReceita Consolidada\t\\N\t1\t1\tR\tA\tC\t\t\t\tN\n"
        "2006\t6\t22\t\t\tDespesa Consolidada\t\\N\t1\t2\tD\tA\tC\t\t\t\tN\n");
    // Only the header lines go here; the rows are appended per folder below, so every folder of a
    // kind gets identical row and column codes.
    QByteArray itens =
        "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_ITEM:integer\tNUM_ORDE:"
        "integer\tCOD_ITEM_PAI:integer\t"
        "NUM_NIVE:integer\tCOD_EXIB:string:12\tNOM_ITEM:string:200\tNOM_ABRV:string:110\tDES_ITEM:"
        "string:3000\tNUM_HELP:integer\n";
    QByteArray colunas =
        "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_COLU:integer\tNOM_COLU:string:"
        "20\tNUM_ORDE:integer\t"
        "IDN_CLAS:string:2\n";
    // Revenue folders 1, 11 and 21 share rows 1 to 4 and columns 1 to 3. Rows 1 and 4 have a `\N`
    // parent at level 0, and rows 2 and 3 point to row 1 at level 1, which is what lets a reader
    // rebuild row 1 from its leaves.
    for (int p : {1, 11, 21}) {
        const QByteArray c = QByteArray::number(p);
        itens += "2006\t6\t" + c + "\t1\t1\t\\N\t0\t41000000000\tRECEITAS CORRENTES\t\t\t0\n";
        itens += "2006\t6\t" + c + "\t2\t2\t1\t1\t41112020000\tIPTU\t\t\t0\n";
        itens += "2006\t6\t" + c + "\t3\t3\t1\t1\t41113050000\tISS\t\t\t0\n";
        itens += "2006\t6\t" + c + "\t4\t4\t\\N\t0\t49000000000\tDEDUÇÕES\t\t\t0\n";
        colunas += "2006\t6\t" + c + "\t1\tPrevisão Atualizada\t1\tPA\n";
        colunas += "2006\t6\t" + c + "\t2\tReceita Realizada\t2\tRR\n";
        colunas += "2006\t6\t" + c + "\t3\tReceita Orçada\t3\tRO\n";
    }
    // Expense folders 3, 4, 13 and 22 share rows 10 to 12, with row 10 as the parent of 11 and 12,
    // and five columns.
    for (int p : {3, 4, 13, 22}) {
        const QByteArray c = QByteArray::number(p);
        itens += "2006\t6\t" + c + "\t10\t1\t\\N\t0\t33000000000\tDESPESAS CORRENTES\t\t\t0\n";
        itens += "2006\t6\t" + c + "\t11\t2\t10\t1\t33190110000\tVENCIMENTOS\t\t\t0\n";
        itens += "2006\t6\t" + c + "\t12\t3\t10\t1\t33190010000\tAPOSENTADORIAS\t\t\t0\n";
        // Only folder 3 gets row 700, the code that the version-1.0.0 test expects row 12 to move
        // to.
        if (p == 3) {
            itens += "2006\t6\t3\t700\t4\t10\t1\t33190030000\tPENSÕES\t\t\t0\n";
        }
        const char* classes[] = {"DA", "DE", "DL", "DP", "DO"};
        // For k from 0 to 4 this appends column 11+k named Colk, in order k+1, with class
        // classes[k]. For example k = 4 gives column 15, Col4, order 5, class DO.
        for (int k = 0; k < 5; ++k) {
            colunas += "2006\t6\t" + c + "\t" + QByteArray::number(11 + k) + "\tCol" +
                       QByteArray::number(k) + "\t" + QByteArray::number(k + 1) + "\t" +
                       classes[k] + "\n";
        }
    }
    // The programs folder (kind "N"): top-level rows only, as the shipped metadata has it.
    itens += "2006\t6\t6\t20\t1\t\\N\t0\t41721350010\tPROGRAMA A\t\t\t0\n";
    itens += "2006\t6\t6\t21\t2\t\\N\t0\t41721350020\tPROGRAMA B\t\t\t0\n";
    // The programs folder's two columns have the codes 9 and 12, which are not consecutive, so
    // code and position differ here.
    colunas += "2006\t6\t6\t9\tRecursos Recebidos\t1\tFF\n";
    colunas += "2006\t6\t6\t12\tSaldo Bancário\t2\tSB\n";
    DefineTabela(m->classes.cdsPastaItem, itens.constData());
    DefineTabela(m->classes.cdsPastaColuna, colunas.constData());
    // A single accumulator, code 5, defined on folder 1 only.
    DefineTabela(
        m->classes.cdsPastaAcum,
        "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_ACUM:integer\tNOM_ACUM:string:"
        "100\t"
        "DES_ACUM:string:2000\tNUM_ORDE:integer\n"
        "2006\t6\t1\t5\tTOTAL DA RECEITA\t\t1\n");
    // Accumulator 5 is row 1 plus, minus row 4. With IPTU 1.000,50 under row 1 and deductions of
    // 300 in row 4, the realised total is 1000,50 - 300 = 700,50, which the round-trip test reads
    // back.
    DefineTabela(m->classes.cdsPastaAcumForm,
                 "COD_ACUM:integer\tIDN_OPER:string:1\tCOD_ITEM:integer\tNUM_ORDE:integer\n5\t+"
                 "\t1\t1\n5\t-\t4\t2\n");
    // Blocks exactly one cell: folder 3, row 12, column 15.
    DefineTabela(m->classes.cdsPastaCelInib,
                 "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_ITEM:integer\tCOD_COLU:"
                 "integer\n2006\t6\t3\t12\t15\n");
    // Two states, and only GO gets a municipality file below.
    DefineTabela(m->geral.cdsUF,
                 "SIG_UF:string:2\tNOM_UF:string:20\tCOD_UF:integer\nGO\tGoiás\t52\nDF\tDistrito "
                 "Federal\t53\n");
    // This table and the next two each hold one row, keyed by state 52 and municipality 520870,
    // the municipality that CenarioDeclaracao chooses.
    DefineTabela(
        m->geral.cdsDadosMuni,
        "COD_UF:integer\tCOD_MUNI:integer\tNUM_POPU:bcd:12:0\tNUM_FPM:bcd:14:2\tNUM_ITR:bcd:14:"
        "2\tNUM_LC:bcd:14:2\t"
        "NUM_FUNDEF:bcd:14:2\tNUM_CP_FUNDEF:bcd:14:2\tNUM_ICMS:bcd:14:2\tNUM_CIDE:bcd:14:2\n"
        "52\t520870\t1220412\t120000000.00\t50000.00\t1800000.00\t90000000.00\t0\t400000000."
        "00\t3000000.00\n");
    DefineTabela(m->geral.cdsRepasseBrix,
                 "COD_UF:integer\tCOD_MUNI:integer\tNOM_PROG:string:100\tVAL_PAGO:bcd:14:"
                 "2\n52\t520870\tAlimentação Escolar\t5200000.00\n");
    DefineTabela(
        m->geral.cdsMatricNivel,
        "COD_UF:integer\tCOD_MUNI:integer\tNUM_MATR_361:bcd:12:0\tNUM_MATR_362:bcd:12:0\tNUM_"
        "MATR_363:bcd:12:0\t"
        "NUM_MATR_364:bcd:12:0\tNUM_MATR_365:bcd:12:0\tNUM_MATR_366:bcd:12:0\tNUM_MATR_367:bcd:"
        "12:0\n"
        "52\t520870\t130000\t0\t0\t0\t30000\t9000\t400\n");
    // The path is built by plain concatenation, so `pastaTrabalho` must end in a separator. If the
    // file cannot be opened nothing is written, and only the later CarregaMunicipios expectation
    // reports it.
    QFile f(pastaTrabalho + QStringLiteral("MunicipioGO.xml"));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(LeTabelaTexto("COD_MUNI:integer\tCOD_UF:integer\tNOM_MUNI:string:"
                              "50\n520110\t52\tAnápolis\n520870\t52\tGoiânia\n",
                              QStringLiteral("MunicipioGO"))
                    .escreve());
    }
    return m;
}

CenarioDeclaracao::CenarioDeclaracao()
    : trabalho(pasta.caminho(QStringLiteral("trabalho/"))),
      arquivos(pasta.caminho(QStringLiteral("Arquivos_2006/"))) {
    // The folders exist before the metadata writes the municipality file into `trabalho`.
    QDir().mkpath(trabalho);
    QDir().mkpath(arquivos);
    metadados = MetadadosDeclaracao(trabalho);
    declaracao = std::make_unique<Declaracao>(*metadados);
    Declaracao& d = *declaracao;
    // Loads the municipalities of state 52 and then chooses 520870 from that list.
    EXPECT_TRUE(CarregaMunicipios(d, 52));
    EXPECT_TRUE(DefineMunicipio(d, 520870));
    // The tree is built without the indirect node, and only after it exists are the general data
    // and cells set.
    ConstroiArvore(d, false);
    DadosGerais& g = d.gerais();
    g.balancoConsolidado = true;
    // Initialised in the member order of the responsible-person type; the third member is left
    // empty.
    g.responsavelReceita = {QStringLiteral("Maria da Silva"),
                            QStringLiteral("12345678909"),
                            {},
                            QStringLiteral("6233334444"),
                            QStringLiteral("maria@goiania.go.gov.br")};
    // The name holds an ampersand and angle brackets, which the writer test expects as XML
    // entities.
    g.responsavelDespesa.nome = QStringLiteral("José Souza & Filhos <Ltda>");
    g.responsavelDespesa.cnpj = QStringLiteral("11222333000181");
    g.administracaoDireta.nome = QStringLiteral("Prefeitura de Goiânia");
    // Three decimals and a negative amount exercise rounding and sign: the writer test expects
    // 1.234.567,89 and -12,50.
    g.receita.receitaRealizada = 1234567.891;
    g.despesa.despesaPaga = -12.5;
    g.numeroReciboAnoAnterior = 123456789;
    g.limites.opcao = 1;
    // A CRLF line break, which the round-trip test expects back unchanged.
    g.limites.texto = QStringLiteral("Linha 1\r\nLinha 2");
    TPasta* receita = PastaPorCodigo(d.arvore(), 1);
    // The folder is loaded before any cell is typed into it.
    receita->carrega();
    // Typed in the user's convention (the file convention is the Brazilian one).
    receita->defineCelula(1, 1, TextoDoArquivo(QStringLiteral("1.000,50")), true);  // IPTU
    // The arguments are the column index and then the row index: (2, 1) is column 3 (RO) of row 2
    // (IPTU), and (1, 3) is column 2 of row 4.
    receita->defineCelula(2, 1, QStringLiteral("7"), true);    // IPTU, budgeted
    receita->defineCelula(1, 3, QStringLiteral("300"), true);  // deductions
    TPasta* programas = PastaPorCodigo(d.arvore(), 6);
    programas->carrega();
    // Column index 0 (code 9) of row index 0 (code 20); the next call types into column 12 of row
    // 21.
    programas->defineCelula(0, 0, TextoDoArquivo(QStringLiteral("2500,75")), true);
    programas->defineCelula(1, 1, QStringLiteral("40"), true);
    // Marked changed so that a save writes the typed data instead of being skipped.
    d.marcaAlteracao();
}

QString CenarioDeclaracao::gravaAlterado(const QByteArray& de, const QByteArray& para) const {
    // The document comes from the declaration in memory, not from disk.
    QByteArray doc = DocumentoDeclaracao(*declaracao);
    // QByteArray::replace leaves the document as it is when `de` is absent, so this expectation is
    // what reports a substitution that matches nothing.
    EXPECT_TRUE(doc.contains(de)) << de.constData();
    doc.replace(de, para);
    // Uses the name a save of municipality 520870 gets, and any file already there is overwritten.
    const QString caminho = arquivos + QStringLiteral("M520870.xml");
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(doc);
    return caminho;
}

}  // namespace tavro::teste
