// Group 4, "Despesas": the Ensino Fundamental expense spreadsheets (rules 509 to 521).
//
// Mandatory fill (509 to 511): a municipality with pupils in the Ensino Fundamental must
// declare personnel in its FUNDEF spreadsheets (an error) and should declare material, services
// and equipment there and in its own-resources spreadsheets (a warning). These three rules make
// no critique at all where they do not apply.
// Other personnel (519 to 521): the catch-all personnel account of a FUNDEF spreadsheet must not
// hold more than 90 % of the personnel expense.

#include "verification/Criticas.h"

#include "model/DadosMunicipio.h"
#include "model/ItensPasta.h"
#include "model/Pasta.h"
#include "verification/MunicipiosRegras.h"
#include "verification/ValoresRegras.h"

#include <array>

namespace tavro {

namespace {

// The personnel account, required in every FUNDEF spreadsheet by rules 509 to 511 and named as the
// whole in the messages of rules 519 to 521.
const QString ContaPessoal = QStringLiteral("33190000000");

// An Ensino Fundamental spreadsheet: a leaf education-expense spreadsheet of code 361.
bool EnsinoFundamental(const IndiceArvore& ix, int p) {
    // Only leaf positions count, so a non-leaf position with display code 361 is not an Ensino
    // Fundamental spreadsheet here.
    return ix.folha(p) && ix.pasta(p)->codigoExibicao() == QLatin1String("361");
}

bool Fundef(const TPasta* pasta) {
    // Class F marks a FUNDEF spreadsheet; any other class is treated as an own-resources
    // spreadsheet.
    return pasta->classe() == QLatin1String("F");
}

QString MensagemNaoPreenchida(const TPasta* pasta, const QString& instituicao,
                              const QString& conta) {
    // An empty institution name is worded as the direct administration.
    if (instituicao.isEmpty()) {
        return QStringLiteral("Na subfunção ") + pasta->rotulo() +
               QStringLiteral(" da Administração Direta a conta ") + FormataCodigoConta(conta) +
               QStringLiteral(
                   " não foi preenchida. Verifique se você "
                   "realmente não dispõe dessa informação.");
    }
    return QStringLiteral("Na subfunção ") + pasta->rotulo() + QStringLiteral(" da Instituição ") +
           instituicao + QStringLiteral(" a conta ") + FormataCodigoConta(conta) +
           QStringLiteral(
               " não foi preenchida. "
               "Verifique se você realmente não dispõe dessa informação.");
}

QString MensagemObrigatoria(const TPasta* pasta, const QString& instituicao) {
    const QString onde = instituicao.isEmpty() ? QStringLiteral(" da Administração Direta")
                                               : QStringLiteral(" da instituição ") + instituicao;
    return QStringLiteral("Na subfunção ") + pasta->rotulo() + onde + QStringLiteral(" a conta ") +
           FormataCodigoConta(ContaPessoal) + QStringLiteral(" deve ser preenchida.");
}

void PreenchimentoObrigatorio(ContextoCriticas& ctx, int numero, const QString& titulo,
                              const QString& classe) {
    // Without pupils under 361, or for a municipality where MunicipioSemDeducaoFundef holds, no
    // critique is created, so the rule is absent from the list rather than stOK.
    if (ctx.municipio().matricula(361) == 0 || MunicipioSemDeducaoFundef(ctx.codigoMunicipio())) {
        return;
    }
    TCritica* c = ctx.NovaCritica(numero, titulo);
    if (c == nullptr) {
        return;
    }
    const IndiceArvore& ix = ctx.indice();
    // Ceará declares its institutions' spreadsheets too; elsewhere only the direct
    // administration's count.
    const int fim = ctx.codigoUF() == 23 ? ix.quantidade() : ix.fimParteDireta();
    const auto emFaixa = [&](int p) { return p < fim; };

    // FUNDEF spreadsheets: personnel is required; the first gap in material, services and
    // equipment warns, unless a later spreadsheet lacks personnel.
    for (int p : ix.pastasDespesaGrupo3()) {
        // Positions ascend, so both loops stop at the first position past fim instead of filtering
        // the rest.
        if (!emFaixa(p)) {
            break;
        }
        const TPasta* pasta = ix.pasta(p);
        if (!EnsinoFundamental(ix, p) || !Fundef(pasta)) {
            continue;
        }
        const QString instituicao = ix.nomeInstituicao(p);
        // Zero personnel in this column class is an error that ends the rule. reporta overwrites
        // status, message and related data, so this error replaces a warning set by an earlier
        // spreadsheet.
        if (ContextoCriticas::SomaItem(pasta, ContaPessoal, classe).ehZero()) {
            c->pendencia(MensagemObrigatoria(pasta, instituicao),
                         TDadoRelacionado::CelulaPasta(pasta, ContaPessoal, classe));
            return;
        }
        // After the first warning, the remaining FUNDEF spreadsheets are checked for personnel
        // only, so the warning kept is the first gap found.
        if (c->status() != stOK) {
            continue;
        }
        // Checks material, services and equipment in this order; the first empty account warns and
        // moves on to the next spreadsheet.
        for (const char* conta : {"33390300000", "33390390000", "34400000000"}) {
            const QString codigo = QString::fromLatin1(conta);
            if (ContextoCriticas::SomaItem(pasta, codigo, classe).ehZero()) {
                c->aviso(MensagemNaoPreenchida(pasta, instituicao, codigo),
                         TDadoRelacionado::CelulaPasta(pasta, codigo, classe));
                break;
            }
        }
    }
    // Any finding from the FUNDEF pass skips the own-resources pass; only a warning can reach
    // here.
    if (c->status() != stOK) {
        return;
    }
    // The own-resources spreadsheets: the first gap warns.
    for (int p : ix.pastasDespesaGrupo3()) {
        if (!emFaixa(p)) {
            break;
        }
        const TPasta* pasta = ix.pasta(p);
        if (!EnsinoFundamental(ix, p) || Fundef(pasta)) {
            continue;
        }
        // Own-resources spreadsheets also need account 33190110000. The first gap in the first
        // spreadsheet that has one warns and ends the rule.
        for (const char* conta : {"33190110000", "33390300000", "33390390000", "34400000000"}) {
            const QString codigo = QString::fromLatin1(conta);
            if (ContextoCriticas::SomaItem(pasta, codigo, classe).ehZero()) {
                c->aviso(MensagemNaoPreenchida(pasta, ix.nomeInstituicao(p), codigo),
                         TDadoRelacionado::CelulaPasta(pasta, codigo, classe));
                return;
            }
        }
    }
}

QString MensagemOutrasPessoal(const QString& palavra, const QString& grupo) {
    return QStringLiteral("A Despesa ") + palavra + QStringLiteral(" informada no item ") +
           FormataCodigoConta(QStringLiteral("33190000099")) +
           QStringLiteral(" representa mais de 90% da despesa do item ") +
           FormataCodigoConta(ContaPessoal) + QStringLiteral(" - ") + grupo +
           QStringLiteral(
               ". A despesa deve ser informada com um maior grau "
               "de desagregação.");
}

void OutrasDespesasPessoal(ContextoCriticas& ctx, int numero, const QString& titulo,
                           const QString& classe, const QString& palavra) {
    TCritica* c = ctx.NovaCritica(numero, titulo);
    if (c == nullptr) {
        return;
    }
    // The two personnel groups of a FUNDEF spreadsheet: the catch-all row and the group's row.
    struct Grupo {
        const char* outras;
        const char* total;
        const char* nome;
    };
    // Each entry names the catch-all row and its group's row by 12-character display codes, plus
    // the group's name for the message.
    static constexpr std::array<Grupo, 2> grupos{{
        {"331900000991", "331900000001", "Pessoal e Encargos Sociais"},
        {"331900000992", "331900000002", "Outros Profissionais de Educação"},
    }};
    const IndiceArvore& ix = ctx.indice();
    // Unlike rules 509 to 511, this walk covers every group-3 expense position with no range limit
    // and without requiring a leaf; only code 361 and class F select a spreadsheet.
    for (int p : ix.pastasDespesaGrupo3()) {
        const TPasta* pasta = ix.pasta(p);
        if (!Fundef(pasta) || pasta->codigoExibicao() != QLatin1String("361")) {
            continue;
        }
        for (const Grupo& g : grupos) {
            const QString outras = QString::fromLatin1(g.outras);
            const DecimalExato parte = ContextoCriticas::ValorItem(pasta, outras, classe);
            const DecimalExato total =
                ContextoCriticas::ValorItem(pasta, QString::fromLatin1(g.total), classe);
            // Passes the 90 % limit to MaiorQue as the fraction 9 over 10 of the group's row, with
            // both rows read from the same column class.
            if (MaiorQue(parte, 9, 10, total)) {
                // The first exceeding group warns and ends the rule, taken in spreadsheet order
                // and then personnel before other professionals.
                c->aviso(MensagemOutrasPessoal(palavra, QString::fromUtf8(g.nome)),
                         TDadoRelacionado::CelulaPasta(pasta, outras, classe));
                return;
            }
        }
    }
}

}  // namespace

void CriticaDespesas(ContextoCriticas& ctx) {
    // Each trio of rules runs once per column class: DE, DL, then DP. Only the titles of 509 to
    // 511 carry the current year.
    const QString ano = QString::number(ctx.ano());
    PreenchimentoObrigatorio(ctx, 509,
                             QStringLiteral("Preenchimento Obrigatório - Despesa Empenhada ") + ano,
                             QStringLiteral("DE"));
    PreenchimentoObrigatorio(ctx, 510,
                             QStringLiteral("Preenchimento Obrigatório - Despesa Liquidada ") + ano,
                             QStringLiteral("DL"));
    PreenchimentoObrigatorio(ctx, 511,
                             QStringLiteral("Preenchimento Obrigatório - Despesa Paga ") + ano,
                             QStringLiteral("DP"));
    OutrasDespesasPessoal(
        ctx, 519, QStringLiteral("Outras Despesas com Pessoal e Encargos - Despesa Empenhada"),
        QStringLiteral("DE"), QStringLiteral("empenhada"));
    OutrasDespesasPessoal(
        ctx, 520, QStringLiteral("Outras Despesas com Pessoal e Encargos - Despesa Liquidada"),
        QStringLiteral("DL"), QStringLiteral("liquidada"));
    OutrasDespesasPessoal(ctx, 521,
                          QStringLiteral("Outras Despesas com Pessoal e Encargos - Despesa Paga"),
                          QStringLiteral("DP"), QStringLiteral("paga"));
}

}  // namespace tavro
