/*
 * Fills the metadata tables for a small 2006, period 6 declaration from tab-separated text and
 * then builds the folder tree from them. Each DefineTabela string starts with a header of
 * NAME:type or NAME:string:length fields, followed by one line per row. In the rows an empty field
 * is blank and "\\N" is a null. MontaArvorePlanilha loads folders through the tree, so it relies
 * on these tables being filled first.
 */
#include "PlanilhaTeste.h"

#include "model/Arvore.h"
#include "model/TabelaTexto.h"
#include "support/TabelaTeste.h"

namespace tavro::teste {

void PreencheMetadadosPlanilha(TdtmClassesCDS& md) {
    // Folders are listed out of order (5 before 4); NUM_ORDE decides their order in the tree. Each
    // folder sits at NUM_ORDE + 1, after "Dados Gerais" and "Administração Direta", so folder 5
    // (order 4) lands at 5 and folder 4 (order 5) at 6. Folders 2 and 4 have a null COD_GRUP.
    DefineTabela(md.cdsPasta,
                 "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_EXIB:string:3\t"
                 "COD_SUBF:string:3\tNOM_PAST:string:100\tCOD_GRUP:integer\tNUM_NIVE:integer\t"
                 "NUM_ORDE:integer\tIDN_DESP_RECE:string:1\tIDN_DIRE_INDI:string:1\t"
                 "IDN_TIPO_PAST:string:1\tIDN_CLAS:string:1\tNOM_ABRV:string:50\t"
                 "DES_AVIS_ENTR:string:2500\tIDN_EXIB_CODI:string:1\n"
                 "2006\t6\t1\t\t\tReceitas\t3\t2\t1\tR\tD\tE\t\t\tInforme a receita realizada.\tN\n"
                 "2006\t6\t2\t\t\tDespesas com Educação\t\\N\t2\t2\tD\tD\t\t\t\t\tN\n"
                 "2006\t6\t3\t361\t361\tEnsino Fundamental\t3\t3\t3\tD\tD\tE\tP\t\t\tS\n"
                 "2006\t6\t5\t365\t365\tEducação Infantil\t3\t3\t4\tD\tD\tE\tP\t\t\tS\n"
                 "2006\t6\t4\t\t\tInformações Gerais\t\\N\t2\t5\tR\tD\tN\t\t\t\tN\n");
    // COD_ITEM is numbered per folder, so folders 1, 3, 4 and 5 all reuse codes from 1.
    // COD_ITEM_PAI names the parent item in the same folder, or "\\N" for a root at level 0.
    // NUM_NIVE is the parent's level plus one, e.g. item 5 under 4 under 3 is at level 4.
    DefineTabela(
        md.cdsPastaItem,
        "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_ITEM:integer\t"
        "NUM_ORDE:integer\tCOD_ITEM_PAI:integer\tNUM_NIVE:integer\tCOD_EXIB:string:12\t"
        "NOM_ITEM:string:200\tNOM_ABRV:string:110\tDES_ITEM:string:3000\tNUM_HELP:integer\n"
        "2006\t6\t1\t1\t1\t\\N\t0\t41000000000\tRECEITAS CORRENTES\t\t\t0\n"
        "2006\t6\t1\t2\t2\t1\t1\t41112020000\tIMPOSTO PREDIAL E TERRITORIAL URBANO\tIPTU"
        "\tImposto sobre a propriedade urbana.\t0\n"
        "2006\t6\t1\t3\t3\t1\t1\t41113050000\tIMPOSTO SOBRE SERVIÇOS\tISS\t\t0\n"
        "2006\t6\t3\t1\t1\t\\N\t0\t33000000000\tDESPESAS CORRENTES\t\t\t0\n"
        "2006\t6\t3\t2\t2\t1\t1\t33100000000\tPESSOAL E ENCARGOS SOCIAIS\t\t\t0\n"
        "2006\t6\t3\t3\t3\t2\t2\t33190000000\tAPLICAÇÕES DIRETAS\t\t\t0\n"
        "2006\t6\t3\t4\t4\t3\t3\t33190110000\tVENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL"
        "\t\t\t0\n"
        "2006\t6\t3\t5\t5\t4\t4\t33190110100\tPROFISSIONAIS DO MAGISTÉRIO\tMagistério"
        "\tRemuneração dos professores em sala de aula.\t0\n"
        "2006\t6\t3\t6\t6\t4\t4\t33190110200\tOUTROS PROFISSIONAIS DE EDUCAÇÃO\t\t\t0\n"
        "2006\t6\t3\t7\t7\t3\t3\t33190130000\tOBRIGAÇÕES PATRONAIS\t\t\t0\n"
        "2006\t6\t3\t8\t8\t1\t1\t33300000000\tOUTRAS DESPESAS CORRENTES\t\t\t0\n"
        "2006\t6\t3\t9\t9\t8\t2\t33390000000\tAPLICAÇÕES DIRETAS\t\t\t0\n"
        "2006\t6\t3\t10\t10\t9\t3\t33390300000\tMATERIAL DE CONSUMO\t\t\t0\n"
        "2006\t6\t3\t11\t11\t9\t3\t33390390000\tOUTROS SERVIÇOS DE TERCEIROS - PESSOA "
        "JURÍDICA\t\t\t0\n"
        "2006\t6\t3\t12\t12\t\\N\t0\t34000000000\tDESPESAS DE CAPITAL\t\t\t0\n"
        "2006\t6\t3\t13\t13\t12\t1\t34400000000\tINVESTIMENTOS\t\t\t0\n"
        "2006\t6\t3\t14\t14\t13\t2\t34490510000\tOBRAS E INSTALAÇÕES\t\t\t0\n"
        "2006\t6\t3\t15\t15\t13\t2\t34490520000\tEQUIPAMENTOS E MATERIAL PERMANENTE\t\t\t0\n"
        "2006\t6\t5\t1\t1\t\\N\t0\t33000000000\tDESPESAS CORRENTES\t\t\t0\n"
        "2006\t6\t5\t2\t2\t1\t1\t33100000000\tPESSOAL E ENCARGOS SOCIAIS\t\t\t0\n"
        "2006\t6\t4\t1\t1\t\\N\t0\t10000000000\tPOPULAÇÃO\t\t\t0\n"
        "2006\t6\t4\t2\t2\t1\t1\t11000000000\tPOPULAÇÃO URBANA\t\t\t0\n");
    // COD_COLU is per folder; the blocked-cell table refers to folder 3's codes 1 to 5. Folder 2
    // has no columns.
    DefineTabela(md.cdsPastaColuna,
                 "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_COLU:integer\t"
                 "NOM_COLU:string:20\tNUM_ORDE:integer\tIDN_CLAS:string:2\n"
                 "2006\t6\t1\t1\tPrevisão Atualizada\t1\tPA\n"
                 "2006\t6\t1\t2\tReceita Realizada\t2\tRR\n"
                 "2006\t6\t3\t1\tDotação Atualizada\t1\tDA\n"
                 "2006\t6\t3\t2\tDespesa Empenhada\t2\tDE\n"
                 "2006\t6\t3\t3\tDespesa Liquidada\t3\tDL\n"
                 "2006\t6\t3\t4\tDespesa Paga\t4\tDP\n"
                 "2006\t6\t3\t5\tDespesa Orçada\t5\tDO\n"
                 "2006\t6\t5\t1\tDotação Atualizada\t1\tDA\n"
                 "2006\t6\t4\t1\tOutros\t1\tOU\n"
                 "2006\t6\t4\t2\tFonte\t2\tFF\n");
    // Only folder 3 has accumulators. Their codes, 4 and 5, are what the formula rows below refer
    // to.
    DefineTabela(md.cdsPastaAcum,
                 "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_ACUM:integer\t"
                 "NOM_ACUM:string:100\tDES_ACUM:string:2000\tNUM_ORDE:integer\n"
                 "2006\t6\t3\t4\tTOTAL DA DESPESA\tDespesas correntes e de capital.\t1\n"
                 "2006\t6\t3\t5\tDESPESAS DE PESSOAL\t\t2\n");
    // Formula terms carry only the accumulator code and no folder. Code 4 adds items 1 and 12, and
    // code 5 adds item 2.
    DefineTabela(md.cdsPastaAcumForm,
                 "COD_ACUM:integer\tIDN_OPER:string:1\tCOD_ITEM:integer\tNUM_ORDE:integer\n"
                 "4\t+\t1\t1\n"
                 "4\t+\t12\t2\n"
                 "5\t+\t2\t1\n");
    // Cells are identified by item and column code: item 7 with COD_COLU 5 (DO) and item 14 with
    // COD_COLU 1 (DA).
    DefineTabela(md.cdsPastaCelInib,
                 "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_ITEM:integer\t"
                 "COD_COLU:integer\n"
                 "2006\t6\t3\t7\t5\n"
                 "2006\t6\t3\t14\t1\n");
}

void MontaArvorePlanilha(TArvore& arvore) {
    // The year and period must match the NUM_ANO and NUM_PERI of the rows above.
    arvore.reinicia(2006, 6);
    arvore.constroiEsqueleto(false);
    // Automatic updates stay off while the branch loads, so the view is rebuilt once for the batch
    // rather than once per folder.
    arvore.defineAtualizacaoAutomatica(false);
    // The "D" folders go under position 1, "Administração Direta".
    arvore.carregaPastas(QStringLiteral("D"), 1);
    arvore.defineAtualizacaoAutomatica(true);
}

}  // namespace tavro::teste
