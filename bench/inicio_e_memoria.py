#!/usr/bin/env python3
"""Hand-run measures that Google Benchmark cannot take (not run by the tests or CI).

1. Warm start: launch to the first paint of tavro's main window, beside the same for
   janela_minima, a minimal Qt Widgets program built by the project. Both report the moment of
   their first frame through the TAVRO_MEDE_PINTURA hook. One untimed launch of each first (the
   files are then in the page cache), then RODADAS launches of each, alternating. Target: the
   median of tavro at most 2 times the minimal program's.
2. Peak memory (maximum resident set) and CPU time of `tavro-cli converter` on generated
   declarations of 1, 20 and 100 institutions, beside analisa_xml, a bare pugixml parse and walk
   of the same files. Target: at most 1.5 times the parse's peak at 20 and 100 institutions,
   and cost growing linearly with the institutions.

The machine may be shared: compare the ratios of one run, and run the script a few times.

Usage: bench/inicio_e_memoria.py [--bin build/bin] [--rodadas 9] [--so-inicio | --so-memoria]
Without a DISPLAY it runs itself again under xvfb-run.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

INSTITUICOES = (1, 20, 100)


def executa(argv, env=None):
    """Runs argv; returns (stdout, peak resident KB, CPU seconds, wall seconds)."""
    inicio = time.monotonic()
    p = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
    saida = p.stdout.read()
    erros = p.stderr.read()
    _, status, uso = os.wait4(p.pid, 0)
    p.returncode = os.waitstatus_to_exitcode(status)
    if p.returncode != 0:
        sys.exit(f"{' '.join(argv)} terminou com {p.returncode}:\n{erros.decode(errors='replace')}")
    return saida.decode(), uso.ru_maxrss, uso.ru_utime + uso.ru_stime, time.monotonic() - inicio


def ate_primeira_pintura(programa, env):
    lancado = time.time_ns()
    saida, _, _, _ = executa([programa], env)
    for linha in saida.splitlines():
        if linha.startswith("primeira-pintura "):
            return (int(linha.split()[1]) - lancado) / 1e6
    sys.exit(f"{programa} não informou a primeira pintura")


def mede_inicio(binarios, casa, rodadas):
    env = dict(os.environ, TAVRO_HOME=casa, TAVRO_MEDE_PINTURA="1")
    tavro = os.path.join(binarios, "tavro")
    minima = os.path.join(binarios, "janela_minima")
    ate_primeira_pintura(tavro, env)
    ate_primeira_pintura(minima, env)
    tempos = {tavro: [], minima: []}
    for _ in range(rodadas):
        for programa in (tavro, minima):
            tempos[programa].append(ate_primeira_pintura(programa, env))
    mt, mm = statistics.median(tempos[tavro]), statistics.median(tempos[minima])
    print(f"Início até a primeira pintura (mediana de {rodadas}, ms):")
    print(f"  tavro          {mt:8.1f}   {' '.join(f'{t:.0f}' for t in tempos[tavro])}")
    print(f"  janela_minima  {mm:8.1f}   {' '.join(f'{t:.0f}' for t in tempos[minima])}")
    print(f"  razão          {mt / mm:8.2f}   (meta: <= 2)")


def mede_memoria(binarios, casa, rodadas):
    cli = os.path.join(binarios, "tavro-cli")
    analisa = os.path.join(binarios, "analisa_xml")
    env = dict(os.environ, TAVRO_HOME=casa)
    pasta = os.path.join(casa, "Arquivos_2006")
    print("Pico de memória (MB) e CPU (s), mediana de", rodadas, "execuções:")
    print("  inst  arquivo   converter  CPU    analisa_xml  CPU    razão pico (meta <= 1.5 em 20 e 100)")
    for n in INSTITUICOES:
        arquivo = os.path.join(pasta, f"M520870-{n}.xml")
        if not os.path.exists(arquivo):
            executa([cli, "exemplo", "--municipio", "520870", "--instituicoes", str(n),
                     "--preencher", arquivo], env)
        saida = os.path.join(pasta, "saida.xml")
        conv, base = [], []
        for _ in range(rodadas):
            shutil.copyfile(arquivo, saida)
            _, pico, cpu, _ = executa([cli, "converter", arquivo, saida], env)
            conv.append((pico, cpu))
            _, pico, cpu, _ = executa([analisa, arquivo], env)
            base.append((pico, cpu))
        pc = statistics.median(p for p, _ in conv) / 1024
        cc = statistics.median(c for _, c in conv)
        pb = statistics.median(p for p, _ in base) / 1024
        cb = statistics.median(c for _, c in base)
        tamanho = os.path.getsize(arquivo) / 2**20
        print(f"  {n:4d}  {tamanho:7.1f}   {pc:9.1f}  {cc:5.2f}  {pb:11.1f}  {cb:5.2f}  {pc / pb:5.2f}")


def main():
    raiz = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    a = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    a.add_argument("--bin", default=os.path.join(raiz, "build", "bin"))
    a.add_argument("--rodadas", type=int, default=9)
    g = a.add_mutually_exclusive_group()
    g.add_argument("--so-inicio", action="store_true")
    g.add_argument("--so-memoria", action="store_true")
    args = a.parse_args()
    binarios = os.path.abspath(args.bin)
    if not args.so_memoria and not os.environ.get("DISPLAY"):
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1280x800x24",
                               sys.executable, os.path.abspath(__file__)] + sys.argv[1:])
    with tempfile.TemporaryDirectory(prefix="tavro-medidas-") as casa:
        # A program folder of its own: the packed metadata of the build, empty declarations.
        shutil.copytree(os.path.join(binarios, "Metadados_Mun_2006"),
                        os.path.join(casa, "Metadados_Mun_2006"))
        os.makedirs(os.path.join(casa, "Arquivos_2006"))
        if not args.so_memoria:
            mede_inicio(binarios, casa, args.rodadas)
        if not args.so_inicio:
            mede_memoria(binarios, casa, max(1, args.rodadas // 3))


if __name__ == "__main__":
    main()
