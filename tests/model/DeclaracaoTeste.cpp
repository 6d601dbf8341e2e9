/*
 * Builds the tables of a small declaration for year 2006, period 6, each through DefineTabela from
 * tab-separated text whose first line gives every field's name and type. The folder rows are
 * written out in full. The item, column and accumulator rows are generated by looping over the
 * revenue and expense folder lists, so every folder in a list gets the same rows. A second
 * function fills the municipality tables. Both functions only write into the objects they are
 * given and keep no state of their own.
 */
#include "DeclaracaoTeste.h"

#include "model/TabelaTexto.h"
#include "support/TabelaTeste.h"

namespace tavro::teste {

namespace {

// Folders of type R in the folder table that take items, columns and accumulators.
const int PastasReceita[] = {1, 6, 11, 21};
// Folders of type D that take items; folders 2, 7 and 14 are in neither list, so they get no
// items, columns or accumulators.
const int PastasDespesa[] = {3, 4, 5, 13, 22};

}  // namespace

void PreencheMetadadosDeclaracao(TdtmClassesCDS& md) {
    // Folder 2 and the consolidated folders 21 and 22 have \N in COD_GRUP, and only folders 3, 4
    // and 13 carry a code in COD_EXIB and an S in IDN_EXIB_CODI.
    DefineTabela(
        md.cdsPasta,
        QStringLiteral(
            "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_EXIB:string:3\t"
            "COD_SUBF:string:3\tNOM_PAST:string:100\tCOD_GRUP:integer\tNUM_NIVE:integer\t"
            "NUM_ORDE:integer\tIDN_DESP_RECE:string:1\tIDN_DIRE_INDI:string:1\t"
            "IDN_TIPO_PAST:string:1\tIDN_CLAS:string:1\tNOM_ABRV:string:50\t"
            "DES_AVIS_ENTR:string:2500\tIDN_EXIB_CODI:string:1\n"
            "2006\t6\t1\t\t\tReceitas\t1\t2\t1\tR\tD\tE\t\t\t\tN\n"
            "2006\t6\t2\t\t\tDespesas com Educação\t\\N\t2\t2\tD\tD\t\t\t\t\tN\n"
            "2006\t6\t3\t361\t361\tEnsino Fundamental\t3\t3\t3\tD\tD\tE\tP\t\t\tS\n"
            "2006\t6\t4\t366\t366\tEducação de Jovens e Adultos\t3\t4\t4\tD\tD\tE\tP\t\t\tS\n"
            "2006\t6\t5\t\t\tOutras Despesas\t3\t3\t5\tD\tD\tE\tO\t\t\tN\n"
            "2006\t6\t6\t\t\tReceitas Diversas\t1\t2\t6\tR\tD\tE\tO\t\t\tN\n"
            "2006\t6\t7\t\t\tInformações Complementares\t3\t2\t7\tD\tD\tI\tF\t\t\tN\n"
            "2006\t6\t11\t\t\tReceitas\t1\t3\t1\tR\tI\tE\t\t\t\tN\n"
            "2006\t6\t13\t361\t361\tEnsino Fundamental\t3\t3\t2\tD\tI\tE\tP\t\t\tS\n"
            "2006\t6\t14\t\t\tInformações Complementares\t3\t3\t3\tD\tI\tI\tP\t\t\tN\n"
            "2006\t6\t21\t\t\tReceita Consolidada\t\\N\t1\t1\tR\tA\tC\t\t\t\tN\n"
            "2006\t6\t22\t\t\tDespesa Consolidada\t\\N\t1\t2\tD\tA\tC\t\t\t\tN\n"));

    QString itens = QStringLiteral(
        "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_ITEM:integer\t"
        "NUM_ORDE:integer\tCOD_ITEM_PAI:integer\tNUM_NIVE:integer\tCOD_EXIB:string:12\t"
        "NOM_ITEM:string:200\tNOM_ABRV:string:110\tDES_ITEM:string:3000\tNUM_HELP:integer\n");
    // Each entry holds item, parent, level, account and name; the top row has \N as its parent and
    // level 0.
    const char* receita[] = {"1\t\\N\t0\t41000000000\tRECEITAS CORRENTES",
                             "2\t1\t1\t41700000000\tTRANSFERÊNCIAS CORRENTES",
                             "3\t2\t2\t41724010000\tFUNDEF",
                             "4\t2\t2\t41724020000\tCOMPLEMENTAÇÃO"};
    const char* despesa[] = {
        "1\t\\N\t0\t33000000000\tDESPESAS CORRENTES", "2\t1\t1\t33100000000\tPESSOAL E ENCARGOS",
        "3\t2\t2\t33190110000\tVENCIMENTOS", "4\t1\t1\t33300000000\tOUTRAS DESPESAS CORRENTES",
        "5\t4\t2\t33390300000\tMATERIAL DE CONSUMO"};
    // n must match the array's length (4 for revenue, 5 for expense). The lambda expands each
    // entry into a full item row. Example: folder 3 with "2\t1\t1\t33100000000\tPESSOAL E
    // ENCARGOS" becomes "2006\t6\t3\t2\t2\t1\t1\t33100000000\tPESSOAL E ENCARGOS\t\t\t0". Because
    // %2 appears twice, the item code also fills NUM_ORDE. The abbreviation and description are
    // left empty and NUM_HELP is 0.
    auto linhas = [&](int pasta, const char* const* linhasItens, int n) {
        for (int i = 0; i < n; ++i) {
            const QStringList campos = QString::fromUtf8(linhasItens[i]).split(QLatin1Char('\t'));
            // After .arg(pasta) fills %1, the five-argument arg fills %2 to %6 in order, and every
            // occurrence of %2 is replaced.
            itens += QStringLiteral("2006\t6\t%1\t%2\t%2\t%3\t%4\t%5\t%6\t\t\t0\n")
                         .arg(pasta)
                         .arg(campos[0], campos[1], campos[2], campos[3], campos[4]);
        }
    };
    for (int p : PastasReceita) {
        linhas(p, receita, 4);
    }
    for (int p : PastasDespesa) {
        linhas(p, despesa, 5);
    }
    DefineTabela(md.cdsPastaItem, itens);

    QString colunas = QStringLiteral(
        "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_COLU:integer\t"
        "NOM_COLU:string:20\tNUM_ORDE:integer\tIDN_CLAS:string:2\n");
    for (int p : PastasReceita) {
        // Folder 21 skips column 1, so the consolidated revenue folder has only column 2, RR.
        if (p != 21) {
            colunas += QStringLiteral("2006\t6\t%1\t1\tPrevisão Atualizada\t1\tPA\n").arg(p);
        }
        colunas += QStringLiteral("2006\t6\t%1\t2\tReceita Realizada\t2\tRR\n").arg(p);
    }
    // Expense columns 1 to 4 take NUM_ORDE equal to their code, are named "Coluna DA" and so on,
    // and use the same two letters as IDN_CLAS.
    const char* classes[] = {"DA", "DE", "DL", "DP"};
    for (int p : PastasDespesa) {
        for (int c = 0; c < 4; ++c) {
            colunas += QStringLiteral("2006\t6\t%1\t%2\tColuna %3\t%2\t%3\n")
                           .arg(p)
                           .arg(c + 1)
                           .arg(QLatin1String(classes[c]));
        }
    }
    DefineTabela(md.cdsPastaColuna, colunas);

    QString acumuladores = QStringLiteral(
        "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_ACUM:integer\t"
        "NOM_ACUM:string:100\tDES_ACUM:string:2000\tNUM_ORDE:integer\n");
    // Revenue folders get accumulator 4. Expense folders get accumulators 3 and 4, ordered 1 and
    // 2.
    for (int p : PastasReceita) {
        acumuladores += QStringLiteral("2006\t6\t%1\t4\tTOTAL DA RECEITA\t\t1\n").arg(p);
    }
    for (int p : PastasDespesa) {
        acumuladores += QStringLiteral(
                            "2006\t6\t%1\t3\tTOTAL GERAL\t\t1\n"
                            "2006\t6\t%1\t4\tTOTAL SEM INATIVOS\t\t2\n")
                            .arg(p);
    }
    DefineTabela(md.cdsPastaAcum, acumuladores);
    // The formula table has no year, period or folder fields, so its rows are tied to accumulators
    // by COD_ACUM alone. Accumulator 3 is item 1 added; accumulator 4 is item 1 added and item 3
    // subtracted.
    DefineTabela(
        md.cdsPastaAcumForm,
        QStringLiteral("COD_ACUM:integer\tIDN_OPER:string:1\tCOD_ITEM:integer\tNUM_ORDE:integer\n"
                       "3\t+\t1\t1\n"
                       "4\t+\t1\t1\n"
                       "4\t-\t3\t2\n"));
    // Only the header line is given, so the blocked-cell table is empty.
    DefineTabela(
        md.cdsPastaCelInib,
        QStringLiteral("NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_ITEM:integer\t"
                       "COD_COLU:integer\n"));
}

void PreencheTabelasMunicipio(TdtmGeral& geral) {
    // Population has 12 digits and no decimals; the other amounts have 14 digits with 2 decimals.
    // Municipality 520870 holds the small values 1.00 to 7.00.
    DefineTabela(
        geral.cdsDadosMuni,
        QStringLiteral(
            "COD_UF:integer\tCOD_MUNI:integer\tNUM_POPU:bcd:12:0\tNUM_FPM:bcd:14:2\t"
            "NUM_ITR:bcd:14:2\tNUM_LC:bcd:14:2\tNUM_FUNDEF:bcd:14:2\tNUM_CP_FUNDEF:bcd:14:2\t"
            "NUM_ICMS:bcd:14:2\tNUM_CIDE:bcd:14:2\n"
            "52\t520110\t325544\t40000000.00\t150000.00\t600000.00\t30000000.00\t"
            "28000000.00\t110000000.00\t900000.50\n"
            "52\t520870\t1220412\t1.00\t2.00\t3.00\t4.00\t5.00\t6.00\t7.00\n"));
    // Program names use mixed letter case, and 520110 has two programs.
    DefineTabela(
        geral.cdsRepasseBrix,
        QStringLiteral("COD_UF:integer\tCOD_MUNI:integer\tNOM_PROG:string:100\tVAL_PAGO:bcd:14:2\n"
                       "52\t520110\tALIMENTAÇÃO ESCOLAR\t1500000.00\n"
                       "52\t520110\toutros\t12.34\n"
                       "52\t520870\tTransporte Escolar\t300000.00\n"));
    // Only 520110 has a row here.
    DefineTabela(
        geral.cdsMatricNivel,
        QStringLiteral("COD_UF:integer\tCOD_MUNI:integer\tNUM_MATR_361:bcd:12:0\t"
                       "NUM_MATR_362:bcd:12:0\tNUM_MATR_363:bcd:12:0\tNUM_MATR_364:bcd:12:0\t"
                       "NUM_MATR_365:bcd:12:0\tNUM_MATR_366:bcd:12:0\tNUM_MATR_367:bcd:12:0\n"
                       "52\t520110\t42000\t1\t2\t3\t9000\t3000\t150\n"));
}

}  // namespace tavro::teste
