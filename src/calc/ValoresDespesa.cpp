// Expense values: the consolidated expense, the settled expenses of group-3 folders behind the
// indicators, the MDE and FUNDEF expenses, the deductions, the supplementary amounts of the
// direct administration, the FUNDEF demonstrative and the subfunction totals.

#include "calc/ValoresCalculados.h"

#include "model/Arvore.h"
#include "model/Pasta.h"

#include <vector>

namespace tavro {

namespace {

const QString DL = QStringLiteral("DL");
const QString Entrada = QStringLiteral("E");
const QString Informacao = QStringLiteral("I");

// The teachers' pay of a FUNDEF folder: personnel minus retirement and pension payments.
const QString Pessoal = QStringLiteral("331000000001");
// Retirement and pension rows subtracted from personnel in Magisterio; codes are matched as
// SelecaoArvore matches account codes.
const QString Aposentadorias = QStringLiteral("331900100001");
const QString Pensoes = QStringLiteral("331900300001");

// The subfunctions counted as other MDE expenses of class I.
const QString OutrasSubfuncoes = QStringLiteral(":122:126:128:131:331:363:366:843:844:846:");

bool EhEntrada(const TPasta& p) {
    return p.tipoPasta() == Entrada;
}
bool EhInformacao(const TPasta& p) {
    return p.tipoPasta() == Informacao;
}
// Compares the folder's own class letter, not a column class.
bool Classe(const TPasta& p, const char* classe) {
    return p.classe() == QLatin1String(classe);
}
bool Exib(const TPasta& p, const char* codigo) {
    return p.codigoExibicao() == QLatin1String(codigo);
}
bool Subf(const TPasta& p, const char* codigo) {
    return p.subfuncao() == QLatin1String(codigo);
}

// Personnel − retirements − pensions in the column of class `classe` (absent rows count 0).
DecimalExato Magisterio(const TPasta& p, const QString& classe) {
    // Each absent row reads 0 through celula, so a folder with personnel but no retirement or
    // pension rows gives the personnel amount in full.
    return SelecaoArvore::celula(&p, Pessoal, classe) -
           SelecaoArvore::celula(&p, Aposentadorias, classe) -
           SelecaoArvore::celula(&p, Pensoes, classe);
}

}  // namespace

// One walk over the group-3 folders fills all three buckets; each kind E folder adds its DL total
// to at most one of them, chosen by its rule-7 code.
void TValoresCalculados::calculaCodigosPasta() {
    DecimalExato d361;
    DecimalExato d362;
    DecimalExato d365;
    selecao_.paraCadaGrupo3([&](TPasta& p, int posicao) {
        if (!EhEntrada(p)) {
            return;
        }
        // codigoPasta falls back to the parent's COD_EXIB, so a folder whose own code is hidden or
        // empty is bucketed by its parent's code.
        const QString codigo = selecao_.codigoPasta(posicao);
        if (codigo == QLatin1String("361")) {
            d361 += SelecaoArvore::total(&p, DL);
        } else if (codigo == QLatin1String("362")) {
            d362 += SelecaoArvore::total(&p, DL);
        } else if (codigo == QLatin1String("365")) {
            d365 += SelecaoArvore::total(&p, DL);
        }
    });
    // All three are stored together, so reading any one marks the whole family computed.
    define(IdValor::DespCodigo361DL, d361);
    define(IdValor::DespCodigo362DL, d362);
    define(IdValor::DespCodigo365DL, d365);
}

void TValoresCalculados::calculaSaldosFundef() {
    DecimalExato atual;
    DecimalExato anterior;
    selecao_.paraCadaGrupo3([&](TPasta& p, int) {
        if (EhInformacao(p) && Classe(p, "F")) {
            atual += selecao_.informacao(&p, 4, 2, 1);
            anterior += selecao_.informacao(&p, 4, 1, 1);
        }
    });
    define(IdValor::SaldoFinFundefAtual, atual);
    define(IdValor::SaldoFinFundefAnoAnt, anterior);
}

void TValoresCalculados::calculaControleRestos(const QString& classe, IdValor primeiro) {
    const TPasta* p = selecao_.informacaoDireta(classe);
    for (int linha = 1; linha <= 4; ++linha) {
        define(ValorDoIndice(Indice(primeiro) + linha - 1), selecao_.informacao(p, 2, 1, linha));
    }
}

void TValoresCalculados::calculaRepassesPatronais() {
    DecimalExato docentes;
    DecimalExato demais;
    TArvore& arvore = selecao_.arvore();
    const int fim = std::min(arvore.posicaoIndireta(), arvore.quantidade());
    for (int i = 0; i < fim; ++i) {
        // A position that is not a folder gives null and is skipped.
        const TPasta* p = arvore.pasta(i);
        if (p && EhInformacao(*p) && Classe(*p, "F")) {
            docentes += selecao_.informacao(p, 3, 1, 1);
            demais += selecao_.informacao(p, 3, 1, 2);
        }
    }
    define(IdValor::RepassePatronalDocentesFUNDEF, docentes);
    define(IdValor::RepassePatronalDemaisFUNDEF, demais);
}

void TValoresCalculados::calculaSubfuncoes(const QString& x) {
    // One running total per subfunction code in the order met (no limit on how many).
    std::vector<std::pair<QString, DecimalExato>> totais;
    selecao_.paraCadaPasta([&](TPasta& p, int posicao) {
        if (!EhEntrada(p) || selecao_.temFilhos(posicao) || Exib(p, "306") ||
            !(Classe(p, "E") || Classe(p, "F") || Classe(p, "I") || Classe(p, "P"))) {
            return;
        }
        // Each folder contributes its accumulator-4 total in the requested column class x, so one
        // call fills either the DA set or the DL set, never both.
        const DecimalExato t = SelecaoArvore::total(&p, x);
        // Each code has one entry: a later folder with a code already met adds to that entry and
        // returns before the append.
        for (auto& [codigo, total] : totais) {
            if (codigo == p.subfuncao()) {
                total += t;
                return;
            }
        }
        totais.emplace_back(p.subfuncao(), t);
    });
    const bool dl = x == DL;
    const IdValor primeiro = dl ? IdValor::DespSubfuncao361DL : IdValor::DespSubfuncao361DA;
    DecimalExato todas;
    // The grand total adds every subfunction met, including codes outside 361 to 367, so it can
    // exceed the sum of the seven lines.
    for (const auto& par : totais) {
        todas += par.second;
    }
    // The seven ids are taken as consecutive from primeiro: s = 364 gives Indice(primeiro) + 3. A
    // code no folder had stays 0; each code occurs at most once in totais.
    for (int s = 361; s <= 367; ++s) {
        DecimalExato t;
        for (const auto& [codigo, total] : totais) {
            if (codigo == QString::number(s)) {
                t = total;
            }
        }
        define(ValorDoIndice(Indice(primeiro) + s - 361), t);
    }
    define(dl ? IdValor::TotalSubfuncaoDL : IdValor::TotalSubfuncaoDA, todas);
}

// Returns true when id is an expense value, after storing it or its whole family, and false
// otherwise so that calcula moves on to limits; x is the column class of id.
bool TValoresCalculados::calculaDespesa(IdValor id, const QString& x) {
    const SelecaoArvore& s = selecao_;
    using I = IdValor;
    // Formulas name the DA member and M reads the one matching x: for a DL value,
    // M(I::DespEnsFundDA) reads DespEnsFundDL through membro.
    auto M = [&](IdValor primeiro) { return m(membro(primeiro, x)); };

    // Settled expense (T over DL) of the group-3 folders of kind "E" that pass `aceita`.
    auto grupo3DL = [&](auto aceita) {
        DecimalExato soma;
        // Always the DL column, whatever class the requested value has.
        s.paraCadaGrupo3([&](TPasta& p, int posicao) {
            if (EhEntrada(p) && aceita(p, posicao)) {
                soma += SelecaoArvore::total(&p, DL);
            }
        });
        return soma;
    };
    // T over the value's class for a kind "E" folder, table 3 (column 1, row `linhaI`) for a
    // kind "I" folder, over the group-3 folders of one class.
    auto mde = [&](const char* classe, int linhaI, auto aceitaEntrada) {
        DecimalExato soma;
        s.paraCadaGrupo3([&](TPasta& p, int posicao) {
            if (!Classe(p, classe)) {
                return;
            }
            if (EhInformacao(p)) {
                soma += s.informacao(&p, 3, 1, linhaI);
            } else if (EhEntrada(p) && aceitaEntrada(p, posicao)) {
                soma += SelecaoArvore::total(&p, x);
            }
        });
        return soma;
    };
    // The same table cell of the first (or of every) group-3 folder of kind "I" of a class.
    auto informacaoGrupo3 = [&](const char* classe, int tabela, int coluna, int linha, bool todas) {
        DecimalExato soma;
        bool achou = false;
        // With todas false, achou stops the sum after the first matching folder in tree order;
        // with todas true every matching folder is added.
        s.paraCadaGrupo3([&](TPasta& p, int) {
            if (achou || !EhInformacao(p) || !Classe(p, classe)) {
                return;
            }
            soma += s.informacao(&p, tabela, coluna, linha);
            achou = !todas;
        });
        return soma;
    };
    // T over the value's class of every kind "E" folder anywhere in the tree that passes.
    auto todasEntrada = [&](auto aceita) {
        DecimalExato soma;
        // Walks every folder, not only group-3 leaves, so a kind E folder that has children is
        // counted along with any kind E children that also pass.
        s.paraCadaPasta([&](TPasta& p, int posicao) {
            if (EhEntrada(p) && aceita(p, posicao)) {
                soma += SelecaoArvore::total(&p, x);
            }
        });
        return soma;
    };
    // Teachers' pay in the FUNDEF demonstrative: kind "E" folders of class F with COD_EXIB 361,
    // 366 or 367 that have the personnel row.
    auto magisterioDemonstrativo = [&] {
        DecimalExato soma;
        s.paraCadaPasta([&](TPasta& p, int) {
            // Tests the folder's own COD_EXIB, while codigoMagisterio below uses the rule-7 code
            // with the parent fallback; the demonstrative reads DL only.
            if (EhEntrada(p) && Classe(p, "F") && UmDe(p.codigoExibicao(), {"361", "366", "367"}) &&
                SelecaoArvore::temLinha(&p, Pessoal)) {
                soma += Magisterio(p, DL);
            }
        });
        return soma;
    };
    auto codigoMagisterio = [&](int posicao) {
        return UmDe(s.codigoPasta(posicao), {"361", "366", "367"});
    };

    switch (id) {
        case I::DespPessoalConsolDL:
        case I::DespInvestimentosConsolDL:
        case I::DespInativosConsolDL:
        case I::DespTotalConsolDL:
        case I::DespEducacaoConsolDL: {
            // With no consolidated expense folder, or one without a DL column, all five
            // consolidated values are 0.
            const TPasta* cd = s.consolidadaDespesa();
            if (!SelecaoArvore::temColuna(cd, DL)) {
                define(id, {});
                return true;
            }
            auto C = [&](const char* codigo) {
                return SelecaoArvore::celula(cd, QString::fromLatin1(codigo), DL);
            };
            if (id == I::DespPessoalConsolDL) {
                // Personnel plus row 33390360000, less the retirement and pension rows; each
                // absent row reads 0.
                define(id,
                       C("33100000000") + C("33390360000") - C("33190010000") - C("33190030000"));
            } else if (id == I::DespInvestimentosConsolDL) {
                define(id, C("34490000000"));
            } else if (id == I::DespInativosConsolDL) {
                define(id, C("33190010000") + C("33190030000"));
            } else if (id == I::DespTotalConsolDL) {
                define(id, SelecaoArvore::total(cd, DL));
            } else {
                // School meals are not education expenses for the indicators.
                DecimalExato merenda;
                // School-meal folders are found anywhere in the tree, not only among group-3
                // folders: leaf kind E folders whose own COD_EXIB is 306 and that have a DL
                // column.
                s.paraCadaPasta([&](TPasta& p, int posicao) {
                    if (EhEntrada(p) && !s.temFilhos(posicao) && Exib(p, "306") &&
                        SelecaoArvore::temColuna(&p, DL)) {
                        merenda += SelecaoArvore::total(&p, DL);
                    }
                });
                // For example a consolidated total of 1000,00 with 150,00 of school meals gives
                // 850,00.
                define(id, SelecaoArvore::total(cd, DL) - merenda);
            }
            return true;
        }

        case I::DespEnsSuperiorDL:
            define(id,
                   grupo3DL([](const TPasta& p, int) { return Classe(p, "I") && Exib(p, "364"); }));
            return true;
        case I::DespAlimentacaoDL:
            // Uses the rule-7 code, so a folder under a parent coded 306 counts too; only folders
            // with a DL column are taken.
            define(id, grupo3DL([&](const TPasta& p, int posicao) {
                       return s.codigoPasta(posicao) == QLatin1String("306") &&
                              SelecaoArvore::temColuna(&p, DL);
                   }));
            return true;
        case I::DespEnsFundRegularDL:
            define(id, grupo3DL([](const TPasta& p, int) {
                       return (Classe(p, "P") || Classe(p, "F")) &&
                              !UmDe(p.codigoExibicao(), {"306", "366", "367"});
                   }));
            return true;
        case I::DespEJADL:
            define(id, grupo3DL([](const TPasta& p, int) {
                       // Class V never counts. A folder with subfunction 366 counts unless its
                       // code is 367, which places it in special education instead; subfunctions
                       // 361 and 362 count only when coded 366.
                       return !Classe(p, "V") && ((Subf(p, "361") && Exib(p, "366")) ||
                                                  (Subf(p, "362") && Exib(p, "366")) ||
                                                  (Subf(p, "366") && !Exib(p, "367")) ||
                                                  (Classe(p, "F") && Exib(p, "366")));
                   }));
            return true;
        case I::DespEducEspecialDL:
            define(id, grupo3DL([](const TPasta& p, int) {
                       // Subfunction 361, 362 or 366 coded 367, or any class F folder coded 367;
                       // class V never counts.
                       return !Classe(p, "V") &&
                              ((UmDe(p.subfuncao(), {"361", "362", "366"}) && Exib(p, "367")) ||
                               (Classe(p, "F") && Exib(p, "367")));
                   }));
            return true;
        case I::DespEnsProfissionalDL:
            define(id,
                   grupo3DL([](const TPasta& p, int) { return Classe(p, "I") && Exib(p, "363"); }));
            return true;
        case I::DespEnsMedioDL:
            define(id, grupo3DL([](const TPasta& p, int) {
                       return Classe(p, "I") && Subf(p, "362") &&
                              !UmDe(p.codigoExibicao(), {"366", "367"});
                   }));
            return true;
        case I::DespEducInfantilPropriaDL:
            define(id, grupo3DL([](const TPasta& p, int) {
                       return Classe(p, "E") && Subf(p, "365") &&
                              !UmDe(p.codigoExibicao(), {"306", "366", "367"});
                   }));
            return true;
        case I::DespCodigo361DL:
        case I::DespCodigo362DL:
        case I::DespCodigo365DL:
            // All three code totals are stored by one walk; the id read is among them.
            calculaCodigosPasta();
            return true;

        case I::DespEnsFundDA:
        case I::DespEnsFundDL:
            define(id, mde("P", 1, [](const TPasta& p, int) { return !Exib(p, "306"); }));
            return true;
        case I::DespEducInfantilDA:
        case I::DespEducInfantilDL:
            define(id, mde("E", 1, [](const TPasta& p, int) { return !Exib(p, "306"); }));
            return true;
        case I::OutrasDespesasDA:
        case I::OutrasDespesasDL:
            define(id, mde("I", 1, [](const TPasta& p, int) {
                       // The code is wrapped in colons so that only a whole entry of the list
                       // matches: "31" cannot match inside ":331:".
                       return OutrasSubfuncoes.contains(QLatin1Char(':') + p.subfuncao() +
                                                        QLatin1Char(':'));
                   }));
            return true;
        case I::DespVincRecResultImpDA:
        case I::DespVincRecResultImpDL:
            // For a DL value these three reads return the DL members of each pair.
            define(id, M(I::DespEnsFundDA) + M(I::DespEducInfantilDA) + M(I::OutrasDespesasDA));
            return true;
        case I::PagtoMagisterioDA:
        case I::PagtoMagisterioDL: {
            DecimalExato soma;
            s.paraCadaGrupo3([&](TPasta& p, int posicao) {
                if (!Classe(p, "F")) {
                    return;
                }
                if (EhInformacao(p)) {
                    soma += s.informacao(&p, 3, 1, 1);
                } else if (EhEntrada(p) && codigoMagisterio(posicao) &&
                           SelecaoArvore::temColuna(&p, x)) {
                    soma += Magisterio(p, x);
                }
            });
            define(id, soma);
            return true;
        }
        case I::OutrasDespEnsFundDA:
        case I::OutrasDespEnsFundDL: {
            // Everything FUNDEF paid that is not teachers' pay.
            DecimalExato soma;
            s.paraCadaGrupo3([&](TPasta& p, int posicao) {
                if (!Classe(p, "F")) {
                    return;
                }
                if (EhInformacao(p)) {
                    soma += s.informacao(&p, 3, 1, 2);
                } else if (EhEntrada(p) && SelecaoArvore::temColuna(&p, x)) {
                    soma += SelecaoArvore::total(&p, x);
                    // Only folders with a teachers' code have their pay taken out, so for kind E
                    // folders this line plus PagtoMagisterio equals their totals in column x; for
                    // example a total of 900,00 with 600,00 of pay gives 300,00 here and 600,00
                    // there.
                    if (codigoMagisterio(posicao)) {
                        soma -= Magisterio(p, x);
                    }
                }
            });
            define(id, soma);
            return true;
        }
        case I::DespVincFUNDEFDA:
        case I::DespVincFUNDEFDL:
            define(id, M(I::PagtoMagisterioDA) + M(I::OutrasDespEnsFundDA));
            return true;
        case I::VincSalarioEducDA:
        case I::VincSalarioEducDL:
            // Any class of kind E folder anywhere in the tree, by its own COD_EXIB.
            define(id, todasEntrada([](const TPasta& p, int) { return Exib(p, "98"); }));
            return true;
        case I::FinanOperacoesCredDA:
        case I::FinanOperacoesCredDL:
            define(id, todasEntrada([](const TPasta& p, int) { return Exib(p, "97"); }));
            return true;
        case I::FinanOutrosDA:
        case I::FinanOutrosDL:
            // Class V kind E folders other than 306, less the salary-education and
            // credit-operation amounts; those two are subtracted in full even when their folders
            // are not of class V.
            define(id, todasEntrada(
                           [](const TPasta& p, int) { return Classe(p, "V") && !Exib(p, "306"); }) -
                           M(I::VincSalarioEducDA) - M(I::FinanOperacoesCredDA));
            return true;
        case I::TotDespEnsinoDA:
        case I::TotDespEnsinoDL:
            define(id, M(I::DespVincRecResultImpDA) + M(I::DespVincFUNDEFDA) +
                           M(I::VincSalarioEducDA) + M(I::FinanOperacoesCredDA) +
                           M(I::FinanOutrosDA));
            return true;

        case I::DespFundRestosPagar:
            define(id, informacaoGrupo3("P", 1, 2, 1, false));
            return true;
        case I::DespEducInfRestosPagar:
            define(id, informacaoGrupo3("E", 1, 2, 1, false));
            return true;
        case I::DespFUNDEFRestosPagar:
            define(id, informacaoGrupo3("F", 1, 2, 1, false));
            return true;
        case I::RestosPagarCancelados:
            define(id, m(I::DespFundRestosPagar) + m(I::DespEducInfRestosPagar));
            return true;
        case I::DespVinculadaSuperavit:
            define(id, informacaoGrupo3("F", 6, 1, 1, true));
            return true;
        case I::TotalDeducoes:
            // ParcelaAplicada is not an expense value here; reading it runs its formula elsewhere
            // in dispatch through the engine.
            define(id, m(I::ParcelaAplicada) + m(I::RestosPagarCancelados) +
                           m(I::DespVinculadaSuperavit));
            return true;
        case I::SaldoFinFundefAtual:
        case I::SaldoFinFundefAnoAnt:
            calculaSaldosFundef();
            return true;

        case I::RestoPagarControleP1:
        case I::RestoPagarControleP2:
        case I::RestoPagarControleP3:
        case I::RestoPagarControleP4:
            // Whichever of the four is read, all four of class P are stored at once.
            calculaControleRestos(QStringLiteral("P"), I::RestoPagarControleP1);
            return true;
        case I::RestoPagarControleE1:
        case I::RestoPagarControleE2:
        case I::RestoPagarControleE3:
        case I::RestoPagarControleE4:
            calculaControleRestos(QStringLiteral("E"), I::RestoPagarControleE1);
            return true;
        case I::RestoPagarControleI1:
        case I::RestoPagarControleI2:
        case I::RestoPagarControleI3:
        case I::RestoPagarControleI4:
            calculaControleRestos(QStringLiteral("I"), I::RestoPagarControleI1);
            return true;
        case I::RestoPagarControleF1:
        case I::RestoPagarControleF2:
        case I::RestoPagarControleF3:
        case I::RestoPagarControleF4:
            calculaControleRestos(QStringLiteral("F"), I::RestoPagarControleF1);
            return true;
        case I::CompensacaoRestosPagarP:
            define(id, s.informacao(s.informacaoDireta(QStringLiteral("P")), 5, 1, 1));
            return true;
        case I::CompensacaoRestosPagarE:
            define(id, s.informacao(s.informacaoDireta(QStringLiteral("E")), 5, 1, 1));
            return true;
        case I::CompensacaoRestosPagarI:
            define(id, s.informacao(s.informacaoDireta(QStringLiteral("I")), 5, 1, 1));
            return true;
        case I::CompensacaoRestosPagarF:
            define(id, s.informacao(s.informacaoDireta(QStringLiteral("F")), 5, 1, 1));
            return true;
        case I::RepassePatronalDocentesFUNDEF:
        case I::RepassePatronalDemaisFUNDEF:
            calculaRepassesPatronais();
            return true;
        case I::RepassePatronalFUNDEF:
            define(id, m(I::RepassePatronalDocentesFUNDEF) + m(I::RepassePatronalDemaisFUNDEF));
            return true;

        case I::DespEnsFundFUNDEF: {
            // Each folder once, through its accumulator 4, whatever other accumulators it has.
            DecimalExato soma;
            // Every kind E folder of class F in the tree counts, with or without children and of
            // any group.
            s.paraCadaPasta([&](TPasta& p, int) {
                if (EhEntrada(p) && Classe(p, "F")) {
                    soma += SelecaoArvore::total(&p, DL);
                }
            });
            define(id, soma);
            return true;
        }
        case I::TotalDeducoesFUNDEF:
            define(id, m(I::DespFUNDEFRestosPagar));
            return true;
        case I::TotalDespEnsFundFUNDEF:
            define(id, m(I::DespEnsFundFUNDEF) - m(I::DespFUNDEFRestosPagar));
            return true;
        case I::TotalDespesasFUNDEF:
            define(id, m(I::TotalDespEnsFundFUNDEF) + m(I::RepassePatronalFUNDEF));
            return true;
        case I::AplicadoProfFUNDEF:
            // Teachers' pay from the demonstrative plus the employer pension paid for teachers.
            define(id, magisterioDemonstrativo() + m(I::RepassePatronalDocentesFUNDEF));
            return true;
        case I::AplicadoDemaisFUNDEF: {
            // Everything else the FUNDEF folders settled. The teachers' pay taken out is the
            // one counted as applied to teachers above, so that the two lines always add up to
            // the FUNDEF expenses and no folder's pay drops out of both.
            DecimalExato totais;
            s.paraCadaPasta([&](TPasta& p, int) {
                if (EhEntrada(p) && Classe(p, "F")) {
                    totais += SelecaoArvore::total(&p, DL);
                }
            });
            // For example totals of 1000,00, teachers' pay of 600,00, teachers' pension of 30,00
            // and other pension of 20,00 give 630,00 applied to teachers and 420,00 here, together
            // 1050,00.
            define(id, m(I::RepassePatronalDemaisFUNDEF) + (totais - magisterioDemonstrativo()));
            return true;
        }

        case I::DespSubfuncao361DA:
        case I::DespSubfuncao362DA:
        case I::DespSubfuncao363DA:
        case I::DespSubfuncao364DA:
        case I::DespSubfuncao365DA:
        case I::DespSubfuncao366DA:
        case I::DespSubfuncao367DA:
        case I::TotalSubfuncaoDA:
        case I::DespSubfuncao361DL:
        case I::DespSubfuncao362DL:
        case I::DespSubfuncao363DL:
        case I::DespSubfuncao364DL:
        case I::DespSubfuncao365DL:
        case I::DespSubfuncao366DL:
        case I::DespSubfuncao367DL:
        case I::TotalSubfuncaoDL:
            // One walk stores the seven subfunction lines and the total for class x; the eight of
            // the other class stay not computed until read.
            calculaSubfuncoes(x);
            return true;
        default:
            // Not an expense value; calcula then tries the limit formulas.
            return false;
    }
}

}  // namespace tavro
