#!/usr/bin/env python3
"""Generates the folder-structure tables of the 2006 metadata (package Estrutura) and the
indicator catalogue from the compact description in descricao/:

  contas_receita.txt, contas_despesa.txt   the charts of accounts (indented trees)
  pastas.txt                               the folder list of each administration
  indicadores.txt                          the indicator catalogue

What a spreadsheet of each chart ("plano") holds besides its rows -- columns, accumulators and
blocked cells -- is defined below, next to the rules that tie them together.

Usage: gera_estrutura.py [DESTINO]   (default: metadata/2006/Estrutura beside this script)

The script checks what the program relies on and stops with a message when the description
breaks it: one item code per account, well-formed item and folder trees, accumulator terms that
exist, consolidated folders that can receive every row and accumulator of their sources, field
widths and Latin-1 text.
"""

import os
import sys

ANO = 2006
PERIODO = 6
DATA_INCLUSAO = "20061201T00:00:00000"
AQUI = os.path.dirname(os.path.abspath(__file__))
DESCRICAO = os.path.join(AQUI, "descricao")

# ---------------------------------------------------------------------------------------------
# Columns. One code per column class across all folders, so the consolidation (which matches
# columns by code) and the transfer of values between folders never depend on the position.
COLUNAS = {
    "receita": [(1, "Previsão Atualizada", "PA"), (2, "Receita Realizada", "RR"),
                (3, "Receita Orçada", "RO")],
    "despesa": [(4, "Dotação Atualizada", "DA"), (5, "Despesa Empenhada", "DE"),
                (6, "Despesa Liquidada", "DL"), (7, "Despesa Paga", "DP"),
                (8, "Despesa Orçada", "DO")],
    # Headings of these classes carry no year.
    "programas": [(9, "Recursos Recebidos", "FF"), (10, "Rendimentos", "FB"),
                  (11, "Outras Entradas", "OU"), (12, "Saldo Bancário", "SB")],
}
COLUNAS["fundef"] = COLUNAS["despesa"]

# The magistério (suffix 1) and other professionals (suffix 2) personnel groups of the FUNDEF
# spreadsheets: the teachers' pay is the first group without its retired and pensioners.
PESSOAL = "33100000000"
INATIVOS = ("33190010000", "33190030000")
GRUPOS_FUNDEF = [
    ("1", "PESSOAL E ENCARGOS SOCIAIS - PROFISSIONAIS DO MAGISTÉRIO",
     "PESSOAL - PROFISSIONAIS DO MAGISTÉRIO",
     "Remuneração dos profissionais do magistério em efetivo exercício no ensino fundamental, "
     "à qual se destinam no mínimo 60% dos recursos do FUNDEF (art. 7º da Lei nº 9.424/96). "
     "Aposentadorias e pensões deste grupo não são computadas nesse mínimo."),
    ("2", "PESSOAL E ENCARGOS SOCIAIS - OUTROS PROFISSIONAIS DE EDUCAÇÃO",
     "PESSOAL - OUTROS PROFISSIONAIS DE EDUCAÇÃO",
     "Despesas de pessoal com os demais profissionais que atuam na manutenção e "
     "desenvolvimento do ensino fundamental."),
]

# The rows of the federal programs' resources folder (kind N): the BRIX revenue accounts.
CONTAS_PROGRAMAS = ["41721350010", "41721350020", "41721350030", "41721350040", "41721350050",
                    "41721350099", "41721350100"]

# Accumulators. A code's terms are shared by every folder that carries the code (the program
# selects the terms by the code alone), and a term whose item a folder lacks adds nothing
# there; that is why each account keeps one item code in every folder. Codes 3 (the expense
# total read by the education-function demonstrative), 4 (the total without retired staff
# read by the calculated values) and 5 (the revenue total the general data are checked
# against) are fixed by the program.
ACUMULADORES = {
    1: ("RECEITA RESULTANTE DE IMPOSTOS",
        "Impostos próprios, multas, juros e dívida ativa dos impostos, e as transferências "
        "constitucionais e legais pelo valor integral (antes da retenção para o FUNDEF).",
        [("+", c) for c in (
            "41112020000", "41112040000", "41112080000", "41113050000",
            "41913110000", "41913120000", "41913130000", "41913000099",
            "41931110000", "41931120000", "41931130000", "41931000099",
            "41721010200", "41721090100", "41722010100", "41722010400",
            "41112010000", "41721010500", "41721013200", "41722010200")]),
    3: ("TOTAL DA DESPESA",
        "Despesas correntes e de capital.",
        [("+", "33000000000"), ("+", "34000000000")]),
    4: ("TOTAL DA DESPESA SEM INATIVOS E PENSIONISTAS",
        "Despesas correntes e de capital, exceto aposentadorias, reformas e pensões.",
        [("+", "33000000000"), ("+", "34000000000")]
        + [("-", c) for c in INATIVOS]
        + [("-", c + g) for g, _, _, _ in GRUPOS_FUNDEF for c in INATIVOS]),
    5: ("TOTAL DA RECEITA",
        "Receitas correntes e de capital, deduzidas as parcelas retidas para a formação do "
        "FUNDEF. As receitas intra-orçamentárias não entram neste total.",
        [("+", "41000000000"), ("+", "42000000000"), ("-", "49000000000")]),
    6: ("TOTAL DOS PROGRAMAS",
        "Soma dos programas do BRIX.",
        [("+", c) for c in CONTAS_PROGRAMAS]),
    7: ("REMUNERAÇÃO DOS PROFISSIONAIS DO MAGISTÉRIO",
        "Pessoal e encargos dos profissionais do magistério em efetivo exercício, exceto "
        "aposentadorias, reformas e pensões: a parcela do mínimo de 60% do FUNDEF.",
        [("+", PESSOAL + "1")] + [("-", c + "1") for c in INATIVOS]),
    8: ("DEMAIS DESPESAS DO ENSINO FUNDAMENTAL",
        "Total sem inativos e pensionistas menos a remuneração dos profissionais do magistério.",
        [("+", "33000000000"), ("+", "34000000000"), ("-", PESSOAL + "1")]
        + [("-", c + "2") for c in INATIVOS]),
}
ACUMULADORES_PLANO = {
    "receita": [5, 1],
    "despesa": [3, 4],
    "fundef": [3, 4, 7, 8],
    "programas": [6],
}

# Blocked cells: the 2007 budget of the FUNDEF spreadsheets has no retired staff or pensioners
# (FUNDEB replaces FUNDEF in 2007 and does not pay them).
def CelulasBloqueadas(plano, linhas):
    if plano != "fundef":
        return []
    return [(l["conta"], 8) for l in linhas if l["conta"][:11] in INATIVOS]

# ---------------------------------------------------------------------------------------------
LARGURAS = {"NOM_ITEM": 200, "NOM_ABRV_ITEM": 110, "DES_ITEM": 3000, "NOM_PAST": 100,
            "NOM_ABRV_PAST": 50, "DES_AVIS_ENTR": 2500, "NOM_ACUM": 100, "DES_ACUM": 2000,
            "NOM_COLU": 20, "NOM_INDI": 200, "COD_EXIB_ITEM": 12, "COD_EXIB_PAST": 3}


class Erro(Exception):
    pass


def Confere(texto, campo, onde):
    if len(texto) > LARGURAS[campo]:
        raise Erro(f"{onde}: {campo} com {len(texto)} caracteres (máximo {LARGURAS[campo]})")
    try:
        texto.encode("latin-1")
    except UnicodeEncodeError:
        raise Erro(f"{onde}: {campo} tem caracteres fora do Latin-1: {texto!r}")


def LinhasDescricao(nome):
    with open(os.path.join(DESCRICAO, nome), encoding="utf-8") as f:
        for n, linha in enumerate(f, 1):
            linha = linha.rstrip("\n")
            if not linha.strip() or linha.lstrip().startswith("#"):
                continue
            recuo = len(linha) - len(linha.lstrip(" "))
            if recuo % 2:
                raise Erro(f"{nome}, linha {n}: recuo ímpar")
            yield n, recuo // 2, linha.strip(" ").split("\t")


def LePlano(nome):
    """An indented chart: list of rows {conta, nome, abrv, ajuda, nivel}."""
    linhas = []
    for n, nivel, partes in LinhasDescricao(nome):
        conta = partes[0]
        if not (conta.isdigit() and len(conta) in (11, 12)):
            raise Erro(f"{nome}, linha {n}: código de conta inválido {conta!r}")
        if linhas and nivel > linhas[-1]["nivel"] + 1 or not linhas and nivel:
            raise Erro(f"{nome}, linha {n}: nível salta de um pai para um neto")
        linhas.append({"conta": conta, "nome": partes[1],
                       "abrv": partes[2] if len(partes) > 2 else "",
                       "ajuda": partes[3] if len(partes) > 3 else "", "nivel": nivel})
    return linhas


def PlanoFundef(despesa):
    """The expense chart with the personnel group repeated once per professional group."""
    i = next(k for k, l in enumerate(despesa) if l["conta"] == PESSOAL)
    fim = i + 1
    while fim < len(despesa) and despesa[fim]["nivel"] > despesa[i]["nivel"]:
        fim += 1
    copias = []
    for sufixo, nome, abrv, ajuda in GRUPOS_FUNDEF:
        for k in range(i, fim):
            l = dict(despesa[k], conta=despesa[k]["conta"] + sufixo)
            if k == i:
                l.update(nome=nome, abrv=abrv, ajuda=ajuda)
            copias.append(l)
    return despesa[:i] + copias + despesa[fim:]


def LePastas():
    blocos = {"D": [], "I": [], "A": []}
    nivel_base = {"D": 2, "I": 3, "A": 1}
    bloco = None
    pilha = []
    for n, nivel, partes in LinhasDescricao("pastas.txt"):
        if partes[0].startswith("["):
            bloco = partes[0].strip("[]")
            pilha = []
            continue
        if bloco not in blocos:
            raise Erro(f"pastas.txt, linha {n}: pasta fora de um bloco [D], [I] ou [A]")
        attrs = {}
        for p in partes[2:]:
            chave, _, valor = p.partition("=")
            attrs[chave] = valor
        desconhecidas = set(attrs) - {"tipo", "dr", "classe", "grupo", "exib", "subf", "codigo",
                                      "plano", "abrv", "aviso"}
        if desconhecidas:
            raise Erro(f"pastas.txt, linha {n}: atributos desconhecidos {sorted(desconhecidas)}")
        del pilha[nivel:]
        if len(pilha) != nivel:
            raise Erro(f"pastas.txt, linha {n}: nível salta de uma pasta para uma neta")
        mae = pilha[-1] if pilha else None
        pasta = {"cod": int(partes[0]), "nome": partes[1], "bloco": bloco,
                 "nivel": nivel_base[bloco] + nivel, "mae": mae, "filhas": [],
                 "tipo": attrs.get("tipo", ""),
                 "dr": attrs.get("dr", mae["dr"] if mae else ""),
                 "classe": attrs.get("classe", ""), "grupo": attrs.get("grupo"),
                 "exib": attrs.get("exib", ""), "subf": attrs.get("subf", ""),
                 "codigo": attrs.get("codigo", "N"), "plano": attrs.get("plano"),
                 "abrv": attrs.get("abrv", ""), "aviso": attrs.get("aviso", "")}
        if mae:
            mae["filhas"].append(pasta)
        pilha.append(pasta)
        blocos[bloco].append(pasta)
    return blocos


# ---------------------------------------------------------------------------------------------
def Gera():
    planos = {"receita": LePlano("contas_receita.txt"), "despesa": LePlano("contas_despesa.txt")}
    planos["fundef"] = PlanoFundef(planos["despesa"])
    catalogo_receita = {l["conta"]: l for l in planos["receita"]}
    planos["programas"] = [dict(catalogo_receita[c], nivel=0) for c in CONTAS_PROGRAMAS]

    # Item catalogue: one code per account, in order of first appearance.
    itens = {}
    for nome_plano in ("receita", "despesa", "fundef", "programas"):
        contas = set()
        for l in planos[nome_plano]:
            if l["conta"] in contas:
                raise Erro(f"plano {nome_plano}: conta {l['conta']} repetida")
            contas.add(l["conta"])
            Confere(l["conta"], "COD_EXIB_ITEM", l["conta"])
            Confere(l["nome"], "NOM_ITEM", l["conta"])
            Confere(l["abrv"], "NOM_ABRV_ITEM", l["conta"])
            Confere(l["ajuda"], "DES_ITEM", l["conta"])
            if l["conta"] in itens:
                if (itens[l["conta"]]["nome"], itens[l["conta"]]["abrv"]) != (l["nome"], l["abrv"]):
                    raise Erro(f"conta {l['conta']} com nomes diferentes em dois planos")
            else:
                itens[l["conta"]] = {"cod": len(itens) + 1, "nome": l["nome"], "abrv": l["abrv"]}

    blocos = LePastas()
    pastas = blocos["D"] + blocos["I"] + blocos["A"]
    codigos = [p["cod"] for p in pastas]
    if len(set(codigos)) != len(codigos):
        raise Erro("códigos de pasta repetidos")
    for ordem, p in enumerate(pastas, 1):
        p["ordem"] = ordem
        onde = f"pasta {p['cod']}"
        Confere(p["nome"], "NOM_PAST", onde)
        Confere(p["abrv"], "NOM_ABRV_PAST", onde)
        Confere(p["aviso"], "DES_AVIS_ENTR", onde)
        Confere(p["exib"], "COD_EXIB_PAST", onde)
        if p["nivel"] > 9:
            raise Erro(f"{onde}: nível {p['nivel']} acima de 9")
        if p["dr"] not in ("R", "D"):
            raise Erro(f"{onde}: sem IDN_DESP_RECE")
        folha = not p["filhas"]
        if p["tipo"] in ("E", "C", "N") and folha and not p["plano"]:
            raise Erro(f"{onde}: planilha sem plano")
        if p["plano"] and (not folha or p["tipo"] not in ("E", "C", "N")):
            raise Erro(f"{onde}: só planilhas sem subpastas têm plano")
        if p["codigo"] == "S" and not p["exib"]:
            raise Erro(f"{onde}: código mostrado mas vazio")

    # Consolidated folders receive every row (by account number) and the shared accumulators
    # of the spreadsheets they add up.
    consolidadas = {p["dr"]: p for p in blocos["A"] if p["tipo"] == "C"}
    if set(consolidadas) != {"R", "D"}:
        raise Erro("faltam as pastas consolidadas de receita e de despesa")
    for p in pastas:
        if p["tipo"] != "E" or p["filhas"] or (p["dr"] == "D" and p["classe"] == "O"):
            continue
        alvo = consolidadas[p["dr"]]
        contas_alvo = {l["conta"][:11] for l in planos[alvo["plano"]]}
        faltam = [l["conta"] for l in planos[p["plano"]] if l["conta"][:11] not in contas_alvo]
        if faltam:
            raise Erro(f"pasta {p['cod']}: contas sem linha na consolidada: {faltam}")
        if COLUNAS[p["plano"]] != COLUNAS[alvo["plano"]]:
            raise Erro(f"pasta {p['cod']}: colunas diferentes das da consolidada")
        fixos = {3, 4, 5} & set(ACUMULADORES_PLANO[p["plano"]])
        if not fixos <= set(ACUMULADORES_PLANO[alvo["plano"]]):
            raise Erro(f"pasta {p['cod']}: acumulador fixo ausente da consolidada")

    # Accumulator terms must name an item of some folder that carries the accumulator, and each
    # folder must find at least one of its accumulator's terms.
    for cod, (nome, desc, termos) in ACUMULADORES.items():
        Confere(nome, "NOM_ACUM", f"acumulador {cod}")
        Confere(desc, "DES_ACUM", f"acumulador {cod}")
        planos_acum = [n for n, cods in ACUMULADORES_PLANO.items() if cod in cods]
        contas = set().union(*({l["conta"] for l in planos[n]} for n in planos_acum))
        for _, conta in termos:
            if conta not in contas:
                raise Erro(f"acumulador {cod}: conta {conta} em nenhuma pasta que o usa")
        for n in planos_acum:
            if not {c for _, c in termos} & {l["conta"] for l in planos[n]}:
                raise Erro(f"acumulador {cod}: nenhum termo no plano {n}")

    saida = {}
    saida["ME_Item"] = (
        ["COD_ITEM:integer", "COD_EXIB:string:12", "NOM_ABRV:string:110", "NOM_ITEM:string:200"],
        [[i["cod"], conta, i["abrv"], i["nome"]] for conta, i in itens.items()])
    saida["ME_Pasta"] = (
        ["NUM_ANO:integer", "NUM_PERI:integer", "COD_PAST:integer", "COD_EXIB:string:3",
         "COD_SUBF:string:3", "NOM_PAST:string:100", "COD_GRUP:integer", "NUM_NIVE:integer",
         "NUM_ORDE:integer", "IDN_DESP_RECE:string:1", "IDN_DIRE_INDI:string:1",
         "IDN_TIPO_PAST:string:1", "IDN_CLAS:string:1", "NOM_ABRV:string:50",
         "DES_AVIS_ENTR:string:2500", "DAT_INCL:dateTime", "IDN_EXIB_CODI:string:1"],
        [[ANO, PERIODO, p["cod"], p["exib"], p["subf"], p["nome"], p["grupo"], p["nivel"],
          p["ordem"], p["dr"], p["bloco"], p["tipo"], p["classe"], p["abrv"], p["aviso"],
          DATA_INCLUSAO, p["codigo"]] for p in pastas])

    linhas_item, linhas_coluna, linhas_acum, linhas_inib = [], [], [], []
    for p in pastas:
        if not p["plano"]:
            continue
        plano = planos[p["plano"]]
        pais = []
        for ordem, l in enumerate(plano, 1):
            del pais[l["nivel"]:]
            pai = itens[pais[-1]]["cod"] if pais else None
            linhas_item.append([ANO, PERIODO, p["cod"], itens[l["conta"]]["cod"], ordem, pai,
                                l["nivel"], l["conta"], l["nome"], l["abrv"], l["ajuda"], 0])
            pais.append(l["conta"])
        for ordem, (cod, nome, classe) in enumerate(COLUNAS[p["plano"]], 1):
            Confere(nome, "NOM_COLU", f"coluna {cod}")
            linhas_coluna.append([ANO, PERIODO, p["cod"], cod, nome, ordem, classe])
        for ordem, cod in enumerate(ACUMULADORES_PLANO[p["plano"]], 1):
            nome, desc, _ = ACUMULADORES[cod]
            linhas_acum.append([ANO, PERIODO, p["cod"], cod, nome, desc, ordem])
        for conta, coluna in CelulasBloqueadas(p["plano"], plano):
            linhas_inib.append([ANO, PERIODO, p["cod"], itens[conta]["cod"], coluna])

    saida["ME_Pasta_Item"] = (
        ["NUM_ANO:integer", "NUM_PERI:integer", "COD_PAST:integer", "COD_ITEM:integer",
         "NUM_ORDE:integer", "COD_ITEM_PAI:integer", "NUM_NIVE:integer", "COD_EXIB:string:12",
         "NOM_ITEM:string:200", "NOM_ABRV:string:110", "DES_ITEM:string:3000",
         "NUM_HELP:integer"], linhas_item)
    saida["ME_Pasta_Coluna"] = (
        ["NUM_ANO:integer", "NUM_PERI:integer", "COD_PAST:integer", "COD_COLU:integer",
         "NOM_COLU:string:20", "NUM_ORDE:integer", "IDN_CLAS:string:2"], linhas_coluna)
    saida["ME_Pasta_Acumulador"] = (
        ["NUM_ANO:integer", "NUM_PERI:integer", "COD_PAST:integer", "COD_ACUM:integer",
         "NOM_ACUM:string:100", "DES_ACUM:string:2000", "NUM_ORDE:integer"], linhas_acum)
    saida["ME_Acum_Formula"] = (
        ["COD_ACUM:integer", "IDN_OPER:string:1", "COD_ITEM:integer", "NUM_ORDE:integer"],
        [[cod, op, itens[conta]["cod"], ordem]
         for cod, (_, _, termos) in sorted(ACUMULADORES.items())
         for ordem, (op, conta) in enumerate(termos, 1)])
    saida["ME_Pasta_CelInib"] = (
        ["NUM_ANO:integer", "NUM_PERI:integer", "COD_PAST:integer", "COD_ITEM:integer",
         "COD_COLU:integer"], linhas_inib)

    indicadores = []
    for n, _, partes in LinhasDescricao("indicadores.txt"):
        cod_exib, grupo, tipo, nome = partes
        Confere(nome, "NOM_INDI", f"indicador {cod_exib}")
        indicadores.append([len(indicadores) + 1, cod_exib, int(grupo), nome, tipo])
    saida["ME_Indicador"] = (
        ["COD_INDI:integer", "COD_EXIB:string:6", "COD_GRUP:integer", "NOM_INDI:string:200",
         "IDN_TIPO_VALR:string:1"], indicadores)
    return saida


def Valor(v):
    if v is None:
        return "\\N"
    return (str(v).replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")
            .replace("\r", "\\r"))


def Grava(pasta, tabelas):
    os.makedirs(pasta, exist_ok=True)
    for nome, (campos, linhas) in tabelas.items():
        caminho = os.path.join(pasta, nome + ".tsv")
        with open(caminho + ".novo", "w", encoding="utf-8", newline="\n") as f:
            f.write("\t".join(campos) + "\n")
            for linha in linhas:
                f.write("\t".join(Valor(v) for v in linha) + "\n")
        os.replace(caminho + ".novo", caminho)


def main():
    destino = sys.argv[1] if len(sys.argv) > 1 else os.path.join(AQUI, "..", "2006", "Estrutura")
    try:
        tabelas = Gera()
    except Erro as e:
        sys.exit(f"gera_estrutura: {e}")
    Grava(destino, tabelas)
    for nome, (_, linhas) in sorted(tabelas.items()):
        print(f"{nome}: {len(linhas)} linhas")


if __name__ == "__main__":
    main()
