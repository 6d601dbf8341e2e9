/*
 * Fills each folder-structure table for the model tests, one DefineTabela call per table, from
 * tab-separated text that opens with a header line of field names and types. Besides ordinary
 * rows, the data holds cases that loading has to cope with. These include a row of another year,
 * columns listed out of NUM_ORDE order, and accumulator names with padding or differing only in
 * case. There are also a repeated accumulator code, an accumulator with no terms, and formula
 * terms with a blank operator or an item that does not exist.
 */
#include "MetadadosTeste.h"

#include "model/TabelaTexto.h"
#include "support/TabelaTeste.h"

namespace tavro::teste {

void PreencheMetadados(TdtmClassesCDS& md) {
    // Folder 1 carries the notice "Aviso" and COD_GRUP 3. Folder 4 is of kind N and has an
    // abbreviated name. The last row alone has year 2007.
    DefineTabela(md.cdsPasta,
                 "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_EXIB:string:3\t"
                 "COD_SUBF:string:3\tNOM_PAST:string:100\tCOD_GRUP:integer\tNUM_NIVE:integer\t"
                 "NUM_ORDE:integer\tIDN_DESP_RECE:string:1\tIDN_DIRE_INDI:string:1\t"
                 "IDN_TIPO_PAST:string:1\tIDN_CLAS:string:1\tNOM_ABRV:string:50\t"
                 "DES_AVIS_ENTR:string:2500\tIDN_EXIB_CODI:string:1\n"
                 "2006\t6\t1\t\t\tReceitas\t3\t2\t1\tR\tD\tE\t\t\tAviso\tN\n"
                 "2006\t6\t2\t\t\tDespesas com Educação\t\\N\t2\t2\tD\tD\t\t\t\t\tN\n"
                 "2006\t6\t3\t361\t361\tEnsino Fundamental\t3\t3\t3\tD\tD\tE\tP\t\t\tS\n"
                 "2006\t6\t4\t\t\tInformações Gerais\t\\N\t2\t4\tR\tD\tN\t\tInformações\t\tN\n"
                 "2006\t6\t11\t\t\tReceitas\t3\t3\t1\tR\tI\tE\t\t\t\tN\n"
                 "2006\t6\t13\t361\t361\tEnsino Fundamental\t3\t3\t2\tD\tI\tE\tP\t\t\tS\n"
                 "2006\t6\t21\t\t\tReceita Consolidada\t\\N\t1\t1\tR\tA\tC\t\t\t\tN\n"
                 "2006\t6\t22\t\t\tDespesa Consolidada\t\\N\t1\t2\tD\tA\tC\t\t\t\tN\n"
                 "2007\t6\t99\t\t\tOutro ano\t\\N\t2\t1\tR\tD\tE\t\t\t\tN\n");
    // Folder 1 nests items 4 and 5 under item 3 at level 3. Items 7 and 8 have twelve-digit
    // accounts, and only item 4 has an abbreviation, a description and help number 7. Folders 4,
    // 11 and 21 repeat the first rows, while folders 2, 3, 13 and 22 have none.
    DefineTabela(
        md.cdsPastaItem,
        "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_ITEM:integer\t"
        "NUM_ORDE:integer\tCOD_ITEM_PAI:integer\tNUM_NIVE:integer\tCOD_EXIB:string:12\t"
        "NOM_ITEM:string:200\tNOM_ABRV:string:110\tDES_ITEM:string:3000\tNUM_HELP:integer\n"
        "2006\t6\t1\t1\t1\t\\N\t0\t41000000000\tRECEITAS CORRENTES\t\t\t0\n"
        "2006\t6\t1\t2\t2\t1\t1\t41100000000\tRECEITA TRIBUTÁRIA\t\t\t0\n"
        "2006\t6\t1\t3\t3\t2\t2\t41110000000\tIMPOSTOS\t\t\t0\n"
        "2006\t6\t1\t4\t4\t3\t3\t41112020000\tIMPOSTO PREDIAL\tIPTU\tAjuda\t7\n"
        "2006\t6\t1\t5\t5\t3\t3\t41113050000\tIMPOSTO SOBRE SERVIÇOS\tISS\t\t0\n"
        "2006\t6\t1\t6\t6\t\\N\t0\t49000000000\tDEDUÇÕES PARA O FUNDEF\t\t\t0\n"
        "2006\t6\t1\t7\t7\t\\N\t0\t331000000001\tPESSOAL ATIVO\t\t\t0\n"
        "2006\t6\t1\t8\t8\t\\N\t0\t331000000002\tPESSOAL INATIVO\t\t\t0\n"
        "2006\t6\t4\t1\t1\t\\N\t0\t41000000000\tRECEITAS CORRENTES\t\t\t0\n"
        "2006\t6\t4\t2\t2\t1\t1\t41100000000\tRECEITA TRIBUTÁRIA\t\t\t0\n"
        "2006\t6\t11\t1\t1\t\\N\t0\t41000000000\tRECEITAS CORRENTES\t\t\t0\n"
        "2006\t6\t11\t2\t2\t1\t1\t41100000000\tRECEITA TRIBUTÁRIA\t\t\t0\n"
        "2006\t6\t21\t1\t1\t\\N\t0\t41000000000\tRECEITAS CORRENTES\t\t\t0\n");
    // Folder 1 lists RO, PA and RR in that order, but their NUM_ORDE values are 3, 1 and 2.
    DefineTabela(md.cdsPastaColuna,
                 "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_COLU:integer\t"
                 "NOM_COLU:string:20\tNUM_ORDE:integer\tIDN_CLAS:string:2\n"
                 "2006\t6\t1\t3\tReceita Orçada\t3\tRO\n"
                 "2006\t6\t1\t1\tPrevisão Atualizada\t1\tPA\n"
                 "2006\t6\t1\t2\tReceita Realizada\t2\tRR\n"
                 "2006\t6\t4\t1\tOutros\t1\tOU\n"
                 "2006\t6\t11\t2\tReceita Realizada\t1\tRR\n"
                 "2006\t6\t21\t2\tReceita Realizada\t1\tRR\n");
    // Accumulator 5 has leading and trailing spaces in both its name and description. Accumulator
    // 6's name differs from 5's only in case, accumulator 9 has no formula rows, and code 4
    // appears twice in folder 1.
    DefineTabela(md.cdsPastaAcum,
                 "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_ACUM:integer\t"
                 "NOM_ACUM:string:100\tDES_ACUM:string:2000\tNUM_ORDE:integer\n"
                 "2006\t6\t1\t5\t  TOTAL DA RECEITA \t Correntes menos deduções. \t1\n"
                 "2006\t6\t1\t6\tTotal da Receita\t\t2\n"
                 "2006\t6\t1\t9\tSEM TERMOS\t\t3\n"
                 "2006\t6\t1\t4\tTOTAL A\t\t4\n"
                 "2006\t6\t1\t4\tTOTAL B\t\t5\n"
                 "2006\t6\t4\t8\tTOTAL\t\t1\n");
    // Formula rows are tied to accumulators by COD_ACUM alone. The term for item 99 has an empty
    // operator, and the first term of accumulator 4 has a single space as its operator.
    DefineTabela(md.cdsPastaAcumForm,
                 "COD_ACUM:integer\tIDN_OPER:string:1\tCOD_ITEM:integer\tNUM_ORDE:integer\n"
                 "5\t+\t1\t1\n"
                 "5\t-\t6\t2\n"
                 "5\t\t99\t3\n"
                 "6\t+\t1\t1\n"
                 "4\t \t7\t1\n"
                 "4\t-\t8\t2\n"
                 "8\t+\t2\t1\n");
    // A single blocked cell: folder 1, item 5, column 3.
    DefineTabela(md.cdsPastaCelInib,
                 "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_ITEM:integer\t"
                 "COD_COLU:integer\n"
                 "2006\t6\t1\t5\t3\n");
}

}  // namespace tavro::teste
