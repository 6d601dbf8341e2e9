/*
 * Builds a small but complete declaration for the calculation tests. PreencheMetadados writes the
 * metadata tables as tab-separated text, each a header of NAME:type fields followed by rows,
 * covering folders, rows, columns, accumulators and their formulas. The constructor builds the
 * folder tree from those tables and loads every spreadsheet folder. encontra and pasta look
 * folders up by code; digita, totalConsolidado and informacao write values, and preencheCompleta
 * uses them to enter a fixed set of amounts whose totals the inline comments work out.
 * OpcoesDeclaracao can drop folders or columns, and the writers skip cells of dropped columns, so
 * the same filling runs under every option set.
 */
#include "DeclaracaoCalculo.h"

#include "model/Pasta.h"
#include "model/TabelaTexto.h"

#include "support/TabelaTeste.h"

#include <QStringList>

#include <stdexcept>

namespace tavro::teste {

namespace {

// One row of the folder table. Its string fields go as they stand into the one-letter code columns
// of the metadata.
struct Pasta {
    int codigo;
    const char* exib;
    const char* subf;
    const char* nome;
    int grupo;  // -1 null
    int nivel;
    const char* despRece;
    const char* direInd;
    const char* tipo;
    const char* classe;
    const char* exibeCodigo;
};

// A folder's position in this array, counted from 1, becomes its NUM_ORDE. Codes 31 to 34 are
// institution folders, and 41 and 42 have the consolidated values. Folders 3 and 18 share display
// code 361 but differ in group. Folder 13 displays 361 while its COD_SUBF is 366.
constexpr Pasta Pastas[] = {
    {1, "", "", "Receitas", 3, 2, "R", "D", "E", "", "N"},
    {2, "", "", "Despesas com Educação", -1, 2, "D", "D", "", "", "N"},
    {3, "361", "361", "Ensino Fundamental", 3, 3, "D", "D", "E", "P", "S"},
    {4, "365", "365", "Educação Infantil", 3, 3, "D", "D", "E", "E", "S"},
    {5, "306", "306", "Merenda Escolar", 3, 3, "D", "D", "E", "E", "S"},
    {6, "361", "361", "FUNDEF", 3, 3, "D", "D", "E", "F", "S"},
    {7, "361", "361", "Magistério", 3, 4, "D", "D", "E", "F", "S"},
    {8, "366", "366", "EJA - FUNDEF", 3, 4, "D", "D", "E", "F", "N"},
    {9, "367", "367", "Educação Especial - FUNDEF", 3, 4, "D", "D", "E", "F", "S"},
    {10, "364", "364", "Ensino Superior", 3, 3, "D", "D", "E", "I", "S"},
    {11, "363", "363", "Ensino Profissional", 3, 3, "D", "D", "E", "I", "S"},
    {12, "362", "362", "Ensino Médio", 3, 3, "D", "D", "E", "I", "S"},
    {13, "361", "366", "Jovens e Adultos", 3, 3, "D", "D", "E", "I", "S"},
    {14, "362", "362", "Ensino Médio Próprio", 3, 3, "D", "D", "E", "M", "S"},
    {15, "98", "361", "Salário-Educação", 3, 3, "D", "D", "E", "V", "S"},
    {16, "97", "361", "Operações de Crédito", 3, 3, "D", "D", "E", "V", "S"},
    {17, "366", "366", "Outros Recursos Vinculados", 3, 3, "D", "D", "E", "V", "S"},
    {18, "361", "361", "Outro Grupo", 2, 3, "D", "D", "E", "P", "S"},
    {19, "122", "122", "Administração Geral", 3, 3, "D", "D", "E", "I", "S"},
    {20, "", "", "Informações P", 3, 3, "D", "D", "I", "P", "N"},
    {21, "", "", "Informações E", 3, 3, "D", "D", "I", "E", "N"},
    {22, "", "", "Informações I", 3, 3, "D", "D", "I", "I", "N"},
    {23, "", "", "Informações F", 3, 3, "D", "D", "I", "F", "N"},
    {24, "", "", "Informações F (2)", 3, 3, "D", "D", "I", "F", "N"},
    {31, "", "", "Receitas", 3, 3, "R", "I", "E", "", "N"},
    {32, "361", "361", "FUNDEF", 3, 3, "D", "I", "E", "F", "S"},
    {33, "", "", "Informações P", 3, 3, "D", "I", "I", "P", "N"},
    {34, "", "", "Informações F", 3, 3, "D", "I", "I", "F", "N"},
    {41, "", "", "Receita Consolidada", -1, 1, "R", "A", "C", "", "N"},
    {42, "", "", "Despesa Consolidada", -1, 1, "D", "A", "C", "", "N"},
};

// Rows of the direct revenue folder (all top level).
const char* const ContasReceitaDireta[] = {
    "41112020000",  "41112040000",  "41112080000", "41113050000", "41913110000", "41913120000",
    "41913130000",  "41913000099",  "41931110000", "41931120000", "41931130000", "41931000099",
    "49721010200",  "49721090100",  "49722010100", "49722010400", "41721010200", "41112010000",
    "41721010500",  "41721013200",  "41721090100", "41722010100", "41722010200", "41722010400",
    "490000000001", "490000000002", "41724010000", "41724020000", "41325010200",
};

// Each entry becomes a top-level row whose code is its 1-based position, so one account gets
// different row codes in different folders: 41724010000 is row 27 of folder 1 but row 1 of folder
// 31.
const char* const ContasReceitaInstituicao[] = {
    "41724010000",
    "41724020000",
    "41325010200",
    "41112020000",
};

// Eleven-digit accounts for the consolidated revenue folder, also written as top-level rows.
const char* const ContasReceitaConsolidada[] = {
    "41000000000", "42000000000", "49000000000", "41110000000", "41911380000", "41911390000",
    "41911400000", "41911000099", "41913110000", "41913120000", "41913130000", "41913000099",
    "41931110000", "41931120000", "41931130000", "41931000099", "41720000000", "42420000000",
    "41724000000", "41721350000", "41721350100", "41761020000", "41762020000", "41763020000",
    "42471020000", "42472020000", "42473020000", "42114010000", "42123010000", "41722350000",
    "41723000002", "41730000003", "41740000003", "41750000003", "42421020000", "42422020000",
    "42423020000", "42430000003", "42440000003", "42450000003",
};

// A row of an expense folder. pai is the code of the parent row within the same folder.
struct Linha {
    int codigo;
    int pai;  // 0: top level
    int nivel;
    const char* conta;
    const char* nome;
};

// Row 1 is the parent of rows 2 to 4. The accumulator formulas below refer to these row codes.
constexpr Linha LinhasDespesa[] = {
    {1, 0, 0, "331000000001", "PESSOAL E ENCARGOS"},
    {2, 1, 1, "331900100001", "APOSENTADORIAS"},
    {3, 1, 1, "331900300001", "PENSÕES"},
    {4, 1, 1, "331901100001", "VENCIMENTOS"},
    {5, 0, 0, "339000000001", "OUTRAS DESPESAS CORRENTES"},
    {6, 0, 0, "344900000001", "INVESTIMENTOS"},
};

// A flat list, so each amount in folder 42 is entered on its own row. Codes 1, 5 and 6 are the
// rows that accumulator 4 sums.
constexpr Linha LinhasDespesaConsolidada[] = {
    {1, 0, 0, "33100000000", "PESSOAL E ENCARGOS"},
    {2, 0, 0, "33190010000", "APOSENTADORIAS"},
    {3, 0, 0, "33190030000", "PENSÕES"},
    {4, 0, 0, "33390360000", "OUTROS SERVIÇOS DE TERCEIROS"},
    {5, 0, 0, "33900000000", "OUTRAS DESPESAS CORRENTES"},
    {6, 0, 0, "34490000000", "INVESTIMENTOS"},
};

// Only expense folders of type E get the generic expense rows. Folder 6 is excluded separately by
// the caller.
bool EhDespesa(const Pasta& p) {
    return QLatin1String(p.despRece) == QLatin1String("D") &&
           QLatin1String(p.tipo) == QLatin1String("E");
}

// Each header or data line must end in a newline before the next line is appended.
QString Campos(const QString& linha) {
    return linha + QLatin1Char('\n');
}

// Field headers are NAME:type, with a length for strings, and \N in a field writes a null. Every
// row carries year 2006 and period 6, which the constructor also gives the tree.
void PreencheMetadados(TdtmClassesCDS& md, const OpcoesDeclaracao& op) {
    QString pastas = Campos(QStringLiteral(
        "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_EXIB:string:3\t"
        "COD_SUBF:string:3\tNOM_PAST:string:100\tCOD_GRUP:integer\tNUM_NIVE:integer\t"
        "NUM_ORDE:integer\tIDN_DESP_RECE:string:1\tIDN_DIRE_INDI:string:1\t"
        "IDN_TIPO_PAST:string:1\tIDN_CLAS:string:1\tNOM_ABRV:string:50\t"
        "DES_AVIS_ENTR:string:2500\tIDN_EXIB_CODI:string:1"));
    QString itens = Campos(QStringLiteral(
        "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_ITEM:integer\t"
        "NUM_ORDE:integer\tCOD_ITEM_PAI:integer\tNUM_NIVE:integer\tCOD_EXIB:string:12\t"
        "NOM_ITEM:string:200\tNOM_ABRV:string:110\tDES_ITEM:string:3000\tNUM_HELP:integer"));
    QString colunas = Campos(
        QStringLiteral("NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_COLU:integer\t"
                       "NOM_COLU:string:20\tNUM_ORDE:integer\tIDN_CLAS:string:2"));
    QString acumuladores = Campos(
        QStringLiteral("NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_ACUM:integer\t"
                       "NOM_ACUM:string:100\tDES_ACUM:string:2000\tNUM_ORDE:integer"));

    // The row code is used as both COD_ITEM and NUM_ORDE. The account goes into COD_EXIB, and the
    // row is left with no abbreviation or description and help number 0.
    auto item = [&](int pasta, int codigo, int pai, int nivel, const QString& conta,
                    const QString& nome) {
        itens += QStringLiteral("2006\t6\t%1\t%2\t%2\t%3\t%4\t%5\t%6\t\t\t0\n")
                     .arg(pasta)
                     .arg(codigo)
                     .arg(pai == 0 ? QStringLiteral("\\N") : QString::number(pai))
                     .arg(nivel)
                     .arg(conta, nome);
    };
    // COD_COLU doubles as NUM_ORDE, so a dropped column leaves a gap instead of renumbering the
    // rest: DL stays column 3.
    auto coluna = [&](int pasta, int codigo, const char* nome, const char* classe) {
        colunas += QStringLiteral("2006\t6\t%1\t%2\t%3\t%2\t%4\n")
                       .arg(pasta)
                       .arg(codigo)
                       .arg(QString::fromUtf8(nome), QString::fromLatin1(classe));
    };
    // Numbers rows from 1 in list order and names each one CONTA followed by its account.
    auto contas = [&](int pasta, const auto& lista) {
        int codigo = 0;
        for (const char* conta : lista) {
            ++codigo;
            item(pasta, codigo, 0, 0, QString::fromLatin1(conta),
                 QStringLiteral("CONTA %1").arg(QString::fromLatin1(conta)));
        }
    };

    int ordem = 0;
    for (const Pasta& p : Pastas) {
        // The order is advanced before the omission check, so leaving a folder out does not
        // renumber the folders after it.
        ++ordem;
        if (op.pastasOmitidas.count(p.codigo)) {
            continue;
        }
        // Two templates are joined because the row has more than nine fields. The first fills %1
        // to %9 in the order of the arg calls. The second adds type, class and the display flag,
        // leaving the abbreviation and the entry notice empty.
        pastas += QStringLiteral("2006\t6\t%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\t%9\t")
                      .arg(p.codigo)
                      .arg(QString::fromLatin1(p.exib), QString::fromLatin1(p.subf),
                           QString::fromUtf8(p.nome),
                           p.grupo < 0 ? QStringLiteral("\\N") : QString::number(p.grupo))
                      .arg(p.nivel)
                      .arg(ordem)
                      .arg(QString::fromLatin1(p.despRece), QString::fromLatin1(p.direInd)) +
                  QStringLiteral("%1\t%2\t\t\t%3\n")
                      .arg(QString::fromLatin1(p.tipo), QString::fromLatin1(p.classe),
                           QString::fromLatin1(p.exibeCodigo));
        // Folder 1 gets the direct revenue accounts. Without PA, only the RR and RO columns
        // remain, as codes 2 and 3.
        if (p.codigo == 1) {
            contas(1, ContasReceitaDireta);
            if (!op.receitaDiretaSemPA) {
                coluna(1, 1, "Previsão Atualizada", "PA");
            }
            coluna(1, 2, "Receita Realizada", "RR");
            coluna(1, 3, "Receita Orçada", "RO");
        } else if (p.codigo == 31) {
            // Written once in the tables. The constructor loads the institution folders once for
            // each institution, so these rows appear in both copies.
            contas(31, ContasReceitaInstituicao);
            coluna(31, 1, "Previsão Atualizada", "PA");
            coluna(31, 2, "Receita Realizada", "RR");
        } else if (p.codigo == 41) {
            contas(41, ContasReceitaConsolidada);
            coluna(41, 1, "Previsão Atualizada", "PA");
            if (!op.receitaConsolidadaSemRR) {
                coluna(41, 2, "Receita Realizada", "RR");
            }
        } else if (p.codigo == 42) {
            for (const Linha& l : LinhasDespesaConsolidada) {
                item(42, l.codigo, l.pai, l.nivel, QString::fromLatin1(l.conta),
                     QString::fromUtf8(l.nome));
            }
            coluna(42, 1, "Dotação Atualizada", "DA");
            if (!op.despesaConsolidadaSemDL) {
                coluna(42, 3, "Despesa Liquidada", "DL");
            }
            // Folder 42 has only the total, accumulator 4.
            acumuladores += QStringLiteral("2006\t6\t42\t4\tTOTAL\t\t1\n");
        } else if (EhDespesa(p) && p.codigo != 6) {
            for (const Linha& l : LinhasDespesa) {
                // Folder 9 has none of the personnel rows 1 to 4, and folder 8 has no pensions row
                // 3, so sums there run over fewer rows.
                const bool semPessoal = p.codigo == 9 && l.codigo <= 4;
                const bool semPensoes = p.codigo == 8 && l.codigo == 3;
                if (!semPessoal && !semPensoes) {
                    item(p.codigo, l.codigo, l.pai, l.nivel, QString::fromLatin1(l.conta),
                         QString::fromUtf8(l.nome));
                }
            }
            coluna(p.codigo, 1, "Dotação Atualizada", "DA");
            coluna(p.codigo, 2, "Despesa Empenhada", "DE");
            coluna(p.codigo, 3, "Despesa Liquidada", "DL");
            // Accumulator 4 is the total, 5 is active personnel and 6 is investments, in display
            // order 1 to 3.
            acumuladores += QStringLiteral(
                                "2006\t6\t%1\t4\tTOTAL\t\t1\n"
                                "2006\t6\t%1\t5\tPESSOAL ATIVO\t\t2\n"
                                "2006\t6\t%1\t6\tINVESTIMENTOS\t\t3\n")
                                .arg(p.codigo);
        }
    }
    teste::DefineTabela(md.cdsPasta, pastas);
    teste::DefineTabela(md.cdsPastaItem, itens);
    teste::DefineTabela(md.cdsPastaColuna, colunas);
    teste::DefineTabela(md.cdsPastaAcum, acumuladores);
    // Formulas are keyed only by accumulator code, so they serve every folder. 4 is rows 1 + 5 +
    // 6, 5 is row 1 minus rows 2 and 3, and 6 is row 6. In folder 7, for example, accumulator 5 is
    // 7500 - 300 - 200 = 7000.
    teste::DefineTabela(
        md.cdsPastaAcumForm,
        QStringLiteral("COD_ACUM:integer\tIDN_OPER:string:1\tCOD_ITEM:integer\tNUM_ORDE:integer\n"
                       "4\t+\t1\t1\n4\t+\t5\t2\n4\t+\t6\t3\n"
                       "5\t+\t1\t1\n5\t-\t2\t2\n5\t-\t3\t3\n"
                       "6\t+\t6\t1\n"));
    // The table has only its header, so no cell is inhibited.
    teste::DefineTabela(md.cdsPastaCelInib,
                        QStringLiteral("NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\t"
                                       "COD_ITEM:integer\tCOD_COLU:integer\n"));
}

}  // namespace

// Year 2006 and period 6 match the metadata rows. Automatic updating is switched off while folders
// are added and switched back on before the spreadsheets are loaded.
DeclaracaoCalculo::DeclaracaoCalculo(const OpcoesDeclaracao& opcoes) {
    PreencheMetadados(md_, opcoes);
    arvore_.reinicia(2006, 6);
    arvore_.constroiEsqueleto(true);
    arvore_.defineAtualizacaoAutomatica(false);
    arvore_.carregaPastas(QStringLiteral("D"), 1);
    // The consolidated folders go under the last node present once the direct folders are in.
    arvore_.carregaPastas(QStringLiteral("A"), arvore_.quantidade() - 1);
    for (const char* nome : {"Fundação Municipal de Educação", "Autarquia do Ensino"}) {
        const int posicao =
            arvore_.insere(arvore_.posicaoDemonstrativo(),
                           std::make_unique<TNodo>(NodoInstituicao, QString::fromUtf8(nome), 2));
        arvore_.carregaPastas(QStringLiteral("I"), posicao);
    }
    arvore_.defineAtualizacaoAutomatica(true);
    // Only spreadsheet folders are loaded. Other nodes either give no folder or a folder that is
    // not a spreadsheet.
    for (int i = 0; i < arvore_.quantidade(); ++i) {
        if (TPasta* p = arvore_.pasta(i); p && p->ehPlanilha()) {
            p->carrega();
        }
    }
}

// Walks the tree in order and returns the match numbered ocorrencia, counting from 0. The
// post-decrement counts matches down, so 1 skips the first match and returns the second. Returns
// null when the folder was omitted or there are too few matches.
TPasta* DeclaracaoCalculo::encontra(int codigo, int ocorrencia) {
    for (int i = 0; i < arvore_.quantidade(); ++i) {
        TPasta* p = arvore_.pasta(i);
        if (p && p->codigo() == codigo && ocorrencia-- == 0) {
            return p;
        }
    }
    return nullptr;
}

// Same lookup as encontra, but a missing folder is an error in the test itself and throws.
TPasta& DeclaracaoCalculo::pasta(int codigo, int ocorrencia) {
    if (TPasta* p = encontra(codigo, ocorrencia)) {
        return *p;
    }
    throw std::logic_error("folder not in the test tree");
}

// Finds the column by class and the row by account. A missing row throws, but a missing column
// returns silently, so callers need not know which columns the options dropped. The last argument
// to defineCelula is false only in folders of type C.
void DeclaracaoCalculo::digita(TPasta& pasta, const QString& conta, const QString& classe,
                               const QString& texto) {
    const int c = pasta.colunas().localizaPorClasse(classe);
    const int r = pasta.itens().localizaPorCodigo(conta);
    if (r < 0) {
        throw std::logic_error("row not in the test folder");
    }
    if (c < 0) {
        return;  // a column the options left out
    }
    pasta.defineCelula(c, r, texto, pasta.tipoPasta() != QLatin1String("C"));
}

// Writes into the total, accumulator 4, in the column of the given class. A missing total throws;
// a dropped column is skipped.
void DeclaracaoCalculo::totalConsolidado(TPasta& pasta, const QString& classe,
                                         const QString& texto) {
    const int c = pasta.colunas().localizaPorClasse(classe);
    const int k = pasta.acumuladores().localizaPorCodigo(4);
    if (k < 0) {
        throw std::logic_error("total not in the test folder");
    }
    if (c < 0) {
        return;  // a column the options left out
    }
    pasta.defineCelulaAcumulador(c, k, texto);
}

// The value goes into the source object, keyed by folder, table, column and row, not into the
// folder itself. Writing the same key again replaces the value.
void DeclaracaoCalculo::informacao(TPasta& pasta, int tabela, int coluna, int linha,
                                   const QString& texto) {
    fonte_.tabelas[{&pasta, tabela, coluna, linha}] = texto;
}

// Fills every folder of the test tree. The helpers skip folders that encontra does not find, so
// the same filling works when options omit folders.
void DeclaracaoCalculo::preencheCompleta() {
    const QString PA = QStringLiteral("PA");
    const QString RR = QStringLiteral("RR");
    const QString DA = QStringLiteral("DA");
    const QString DL = QStringLiteral("DL");
    // An empty PA or RR text leaves that cell untouched.
    auto receita = [&](TPasta* p, const char* conta, const char* pa, const char* rr) {
        if (!p) {
            return;
        }
        if (*pa) {
            digita(*p, QString::fromLatin1(conta), PA, QString::fromLatin1(pa));
        }
        if (*rr) {
            digita(*p, QString::fromLatin1(conta), RR, QString::fromLatin1(rr));
        }
    };
    // Expense leaves: DL as given, DA twice as much (so T over DA is twice T over DL).
    auto despesa = [&](TPasta* p, const char* conta, const char* dl) {
        if (!p) {
            return;
        }
        const QString texto = QString::fromLatin1(dl);  // "1234.56"
        const double dobro = 2 * texto.toDouble();      // exact: a doubling
        digita(*p, QString::fromLatin1(conta), DL,
               QString(texto).replace(QLatin1Char('.'), QLatin1Char(',')));
        digita(*p, QString::fromLatin1(conta), DA,
               QString::number(dobro, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    };
    auto info = [&](TPasta* p, int tabela, int coluna, int linha, const QString& texto) {
        if (p) {
            informacao(*p, tabela, coluna, linha, texto);
        }
    };
    const char* Apos = "331900100001";
    const char* Pens = "331900300001";
    const char* Venc = "331901100001";
    const char* Outras = "339000000001";
    const char* Invest = "344900000001";

    // Amounts are typed as Brazilian-format text, the way a user enters them.
    TPasta* r = encontra(1);  // PA ; RR
    receita(r, "41112020000", "1000,00", "1100,10");
    receita(r, "41112040000", "2000,00", "2200,20");
    receita(r, "41112080000", "3000,00", "3300,30");
    receita(r, "41113050000", "4000,00", "4400,40");
    receita(r, "41913110000", "100,00", "110,01");
    receita(r, "41913120000", "200,00", "220,02");
    receita(r, "41913130000", "300,00", "330,03");
    receita(r, "41913000099", "400,00", "440,04");
    receita(r, "41931110000", "10,00", "11,11");
    receita(r, "41931120000", "20,00", "22,22");
    receita(r, "41931130000", "30,00", "33,33");
    receita(r, "41931000099", "40,00", "44,44");
    receita(r, "49721010200", "1500,00", "1650,00");
    receita(r, "49721090100", "150,00", "165,00");
    receita(r, "49722010100", "3000,00", "3300,00");
    receita(r, "49722010400", "75,00", "82,50");
    receita(r, "41721010200", "10000,00", "11000,00");
    receita(r, "41112010000", "50,00", "55,55");
    receita(r, "41721010500", "500,00", "555,55");
    receita(r, "41721013200", "5,00", "5,55");
    receita(r, "41721090100", "1000,00", "1100,00");
    receita(r, "41722010100", "20000,00", "22000,00");
    receita(r, "41722010200", "2500,00", "2750,25");
    receita(r, "41722010400", "500,00", "550,00");
    receita(r, "490000000001", "4725,00", "5197,50");
    // PA is empty, so only the RR cell of this row is written.
    receita(r, "490000000002", "", "2,50");
    receita(r, "41724010000", "6000,00", "6500,00");
    receita(r, "41724020000", "100,00", "120,00");
    receita(r, "41325010200", "10,00", "12,34");

    // The two institution revenue folders, told apart by occurrence 0 and 1.
    TPasta* ra = encontra(31, 0);
    receita(ra, "41724010000", "", "100,00");
    receita(ra, "41724020000", "", "30,00");
    receita(ra, "41325010200", "", "1,00");
    receita(ra, "41112020000", "999,00", "999,00");  // institutions are not rule D
    TPasta* rb = encontra(31, 1);
    receita(rb, "41724010000", "", "50,00");
    receita(rb, "41724020000", "10,00", "");

    // Every consolidated revenue account gets both columns. Some amounts are typed without
    // decimals.
    TPasta* cr = encontra(41);
    receita(cr, "41000000000", "100000,00", "110000,00");
    receita(cr, "42000000000", "10000,00", "9000,00");
    receita(cr, "49000000000", "5000,00", "5200,00");
    receita(cr, "41110000000", "11000,00", "12000,00");
    receita(cr, "41911380000", "1,00", "1,10");
    receita(cr, "41911390000", "2,00", "2,20");
    receita(cr, "41911400000", "3,00", "3,30");
    receita(cr, "41911000099", "4,00", "4,40");
    receita(cr, "41913110000", "100,00", "110,01");
    receita(cr, "41913120000", "200,00", "220,02");
    receita(cr, "41913130000", "300,00", "330,03");
    receita(cr, "41913000099", "400,00", "440,04");
    receita(cr, "41931110000", "10,00", "11,11");
    receita(cr, "41931120000", "20,00", "22,22");
    receita(cr, "41931130000", "30,00", "33,33");
    receita(cr, "41931000099", "40,00", "44,44");
    receita(cr, "41720000000", "60000,00", "66000,00");
    receita(cr, "42420000000", "2000,00", "1500,00");
    receita(cr, "41724000000", "6500,00", "6770,00");
    receita(cr, "41721350000", "800,00", "900,00");
    receita(cr, "41721350100", "300,00", "360,00");
    receita(cr, "41761020000", "10", "11");
    receita(cr, "41762020000", "20", "22");
    receita(cr, "41763020000", "30", "33");
    receita(cr, "42471020000", "40", "44");
    receita(cr, "42472020000", "50", "55");
    receita(cr, "42473020000", "60", "66");
    receita(cr, "42114010000", "1000", "700");
    receita(cr, "42123010000", "500", "300");
    receita(cr, "41722350000", "1", "2");
    receita(cr, "41723000002", "3", "4");
    receita(cr, "41730000003", "5", "6");
    receita(cr, "41740000003", "7", "8");
    receita(cr, "41750000003", "9", "10");
    receita(cr, "42421020000", "11", "12");
    receita(cr, "42422020000", "13", "14");
    receita(cr, "42423020000", "15", "16");
    receita(cr, "42430000003", "17", "18");
    receita(cr, "42440000003", "19", "20");
    receita(cr, "42450000003", "21", "22");

    TPasta* cd = encontra(42);  // DL; DA holds other amounts nobody reads
    if (cd) {
        digita(*cd, QStringLiteral("33100000000"), DL, QStringLiteral("26000,00"));
        digita(*cd, QStringLiteral("33190010000"), DL, QStringLiteral("400,00"));
        digita(*cd, QStringLiteral("33190030000"), DL, QStringLiteral("300,00"));
        digita(*cd, QStringLiteral("33390360000"), DL, QStringLiteral("1000,00"));
        digita(*cd, QStringLiteral("34490000000"), DL, QStringLiteral("870,00"));
        digita(*cd, QStringLiteral("33100000000"), DA, QStringLiteral("99999,99"));
        // The typed total, 40000,00, differs from the sum of rows 1, 5 and 6, which is 26000 + 870
        // = 26870.
        totalConsolidado(*cd, DL, QStringLiteral("40000,00"));
        totalConsolidado(*cd, DA, QStringLiteral("88888,88"));
    }

    // Expense folders, DL leaves (T = the sum of the leaves):
    despesa(encontra(3), Venc, "10000.00");  // P 361: T 12500
    // Venc sits under row 1, Outras is row 5 and Invest row 6, so folder 3's total is 10000 + 2000
    // + 500.
    despesa(encontra(3), Outras, "2000.00");
    despesa(encontra(3), Invest, "500.00");
    despesa(encontra(4), Venc, "4000.00");  // E 365: T 5250
    despesa(encontra(4), Outras, "1000.00");
    despesa(encontra(4), Invest, "250.00");
    despesa(encontra(5), Outras, "800.00");  // E 306: T 800
    despesa(encontra(7), Apos, "300.00");    // F 361: personnel 7500, teachers 7000, T 9100
    despesa(encontra(7), Pens, "200.00");
    despesa(encontra(7), Venc, "7000.00");
    despesa(encontra(7), Outras, "1500.00");
    despesa(encontra(7), Invest, "100.00");
    despesa(encontra(8), Apos, "50.00");  // F 366 (code 361): personnel 1050, teachers 1000, T 1250
    despesa(encontra(8), Venc, "1000.00");
    despesa(encontra(8), Outras, "200.00");
    despesa(encontra(9), Outras, "300.00");  // F 367 without personnel rows: T 320
    despesa(encontra(9), Invest, "20.00");
    despesa(encontra(10), Outras, "600.10");    // I 364
    despesa(encontra(11), Outras, "700.20");    // I 363
    despesa(encontra(12), Venc, "900.00");      // I 362
    despesa(encontra(13), Outras, "400.30");    // I, COD_EXIB 361, COD_SUBF 366
    despesa(encontra(14), Outras, "1100.00");   // M 362
    despesa(encontra(15), Outras, "130.00");    // V 98
    despesa(encontra(16), Outras, "170.00");    // V 97
    despesa(encontra(17), Outras, "210.00");    // V 366
    despesa(encontra(18), Outras, "55.00");     // P 361, group 2
    despesa(encontra(19), Outras, "45.00");     // I 122
    despesa(encontra(32, 0), Venc, "3000.00");  // institution A, F 361: T 3500, teachers 3000
    despesa(encontra(32, 0), Outras, "500.00");
    despesa(encontra(32, 1), Venc, "2000.00");  // institution B, F 361: T 2100, teachers 2000
    despesa(encontra(32, 1), Pens, "100.00");

    // Supplementary tables (table, column, row).
    TPasta* sp = encontra(20);
    // Folder 20 is the P information folder. Its values go to supplementary tables 1, 2, 3 and 5.
    info(sp, 1, 2, 1, QStringLiteral("150,00"));
    info(sp, 2, 1, 1, QStringLiteral("11,00"));
    info(sp, 2, 1, 2, QStringLiteral("12,00"));
    info(sp, 2, 1, 3, QStringLiteral("13,00"));
    info(sp, 2, 1, 4, QStringLiteral("14,00"));
    info(sp, 3, 1, 1, QStringLiteral("250,00"));
    info(sp, 5, 1, 1, QStringLiteral("50,00"));
    TPasta* se = encontra(21);
    info(se, 1, 2, 1, QStringLiteral("60,00"));
    info(se, 2, 1, 1, QStringLiteral("21"));
    info(se, 2, 1, 2, QStringLiteral("22"));
    info(se, 2, 1, 3, QStringLiteral("23"));
    info(se, 2, 1, 4, QStringLiteral("24"));
    info(se, 3, 1, 1, QStringLiteral("120,00"));
    info(se, 5, 1, 1, QStringLiteral("30,00"));
    TPasta* si = encontra(22);
    info(si, 1, 2, 1, QStringLiteral("5,00"));
    info(si, 2, 1, 1, QStringLiteral("31"));
    info(si, 2, 1, 2, QStringLiteral("32"));
    info(si, 2, 1, 3, QStringLiteral("33"));
    info(si, 2, 1, 4, QStringLiteral("34"));
    info(si, 3, 1, 1, QStringLiteral("80,00"));
    info(si, 5, 1, 1, QStringLiteral("20,00"));
    TPasta* sf = encontra(23);
    info(sf, 1, 2, 1, QStringLiteral("40,00"));
    info(sf, 2, 1, 1, QStringLiteral("41"));
    info(sf, 2, 1, 2, QStringLiteral("42"));
    info(sf, 2, 1, 3, QStringLiteral("43"));
    info(sf, 2, 1, 4, QStringLiteral("44"));
    info(sf, 3, 1, 1, QStringLiteral("300,00"));
    info(sf, 3, 1, 2, QStringLiteral("100,00"));
    // The only amount typed with a thousands separator.
    info(sf, 4, 1, 1, QStringLiteral("1.000,00"));
    info(sf, 4, 2, 1, QStringLiteral("1200,00"));
    info(sf, 5, 1, 1, QStringLiteral("10,00"));
    info(sf, 6, 1, 1, QStringLiteral("70,00"));
    TPasta* sf2 = encontra(24);  // a second F folder: not the first, but in every sum
    info(sf2, 1, 2, 1, QStringLiteral("4,00"));
    info(sf2, 2, 1, 1, QStringLiteral("91"));
    info(sf2, 3, 1, 1, QStringLiteral("30,00"));
    info(sf2, 3, 1, 2, QStringLiteral("20,00"));
    info(sf2, 4, 1, 1, QStringLiteral("5,00"));
    info(sf2, 4, 2, 1, QStringLiteral("6,00"));
    info(sf2, 5, 1, 1, QStringLiteral("99,00"));
    info(sf2, 6, 1, 1, QStringLiteral("7,00"));
    // The institution information folders, again found by occurrence. Only the first P copy gets
    // values.
    TPasta* ap = encontra(33, 0);
    info(ap, 1, 2, 1, QStringLiteral("999,00"));
    info(ap, 3, 1, 1, QStringLiteral("25,00"));
    TPasta* af = encontra(34, 0);
    info(af, 1, 2, 1, QStringLiteral("888,00"));
    info(af, 3, 1, 1, QStringLiteral("15,00"));
    info(af, 3, 1, 2, QStringLiteral("5,00"));
    info(af, 4, 1, 1, QStringLiteral("2,00"));
    info(af, 4, 2, 1, QStringLiteral("3,00"));
    info(af, 6, 1, 1, QStringLiteral("8,00"));
    TPasta* bf = encontra(34, 1);
    info(bf, 3, 1, 1, QStringLiteral("10,00"));
    info(bf, 4, 1, 1, QStringLiteral("1,00"));
    info(bf, 4, 2, 1, QStringLiteral("1,50"));
    info(bf, 6, 1, 1, QStringLiteral("9,00"));

    // Municipal data for the calculations: the population and seven enrollment counts.
    fonte_.municipio.populacao = 10000;
    fonte_.municipio.matriculas = {1000, 100, 50, 0, 500, 200, 40};
}

}  // namespace tavro::teste
