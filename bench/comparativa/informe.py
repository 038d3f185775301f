#!/usr/bin/env python3
"""De lo que midió correr.sh (en TRABAJO: resultados.tsv, otras.tsv, contexto.tsv y
busqueda.json) a docs/comparativa.md (los objetivos con su cifra al lado y la tabla entera),
a la tabla de objetivos de docs/rendimiento.md (entre sus marcas) y a TRABAJO/grafico.dat.

    informe.py TRABAJO DOCS
"""
import collections
import csv
import json
import os
import re
import sys

trabajo, docs = sys.argv[1:3]


def tsv(nombre):
    with open(os.path.join(trabajo, nombre), encoding="utf-8") as e:
        return list(csv.DictReader(e, delimiter="\t"))


def es(x, decimales=2):
    """Número a la española: 1.234,56."""
    return f"{x:,.{decimales}f}".replace(",", " ").replace(".", ",").replace(" ", ".")


def segundos(x):
    """Segundos con milésimas por debajo de 1 s, donde las centésimas no bastan."""
    return es(x, 3 if x < 1 else 2)


filas = tsv("resultados.tsv")
otras = {f["medida"]: f["valor"] for f in tsv("otras.tsv")}
with open(os.path.join(trabajo, "contexto.tsv"), encoding="utf-8") as e:
    contexto = dict(linea.rstrip("\n").split("\t", 1) for linea in e if "\t" in linea)
medida = {(int(f["tamano"]), f["clave"]): f for f in filas}


def seg(n, clave):
    f = medida.get((n, clave))
    return float(f["segundos"]) if f else None


def mib(n, clave):
    f = medida.get((n, clave))
    return float(f["mib"]) if f else None


# Objetivos: (trabajo, objetivo, cifra, se cumple); None donde no se midió.
objetivos = []


def objetivo(trabajo_, meta, cifra, cumple):
    if cumple is None:
        objetivos.append((trabajo_, meta, "no se midió (tamaño no incluido)", "—"))
    else:
        objetivos.append((trabajo_, meta, cifra, "sí" if cumple else "**no**"))


def razon(n, a, b):
    """Tiempo de a entre el de b; None si falta alguno (o b midió 0)."""
    ta, tb = seg(n, a), seg(n, b)
    return ta / tb if ta is not None and tb else None


r = razon(100000, "generar", "libxlsxwriter")
objetivo("`generar`, 100.000 productos", "≤ 0,5× el tiempo de libxlsxwriter",
         r and f"{es(r)}× ({segundos(seg(100000, 'generar'))} s frente a "
         f"{segundos(seg(100000, 'libxlsxwriter'))} s)", None if r is None else r <= 0.5)
r = razon(1000000, "generar", "libxlsxwriter")
objetivo("`generar`, 1.000.000 de productos", "≤ 0,6× el tiempo de libxlsxwriter",
         r and f"{es(r)}× ({segundos(seg(1000000, 'generar'))} s frente a "
         f"{segundos(seg(1000000, 'libxlsxwriter'))} s)", None if r is None else r <= 0.6)
m = mib(1000000, "generar")
objetivo("`generar`, 1.000.000 de productos", "≤ 64 MiB de memoria máxima",
         m and f"{es(m, 1)} MiB", None if m is None else m <= 64)
r = razon(1000000, "leer", "suelo")
objetivo("`leer`, 1.000.000 de filas", "≤ 2× el suelo `unzip -p … \\| wc -c`",
         r and f"{es(r)}× ({segundos(seg(1000000, 'leer'))} s frente a "
         f"{segundos(seg(1000000, 'suelo'))} s)", None if r is None else r <= 2)
m = mib(1000000, "leer")
objetivo("`leer`, 1.000.000 de filas", "≤ 64 MiB de memoria máxima",
         m and f"{es(m, 1)} MiB", None if m is None else m <= 64)
for n in sorted({n for n, _ in medida if (n, "openpyxl_leer") in medida}):
    for clave in ("leer", "hoja"):
        r = razon(n, "openpyxl_leer", clave)
        objetivo(f"`{clave}`, {es(n, 0)} filas, frente a openpyxl (solo lectura)",
                 "≥ 12× más rápido",
                 r and f"{es(r, 1)}× ({segundos(seg(n, clave))} s frente a "
                 f"{segundos(seg(n, 'openpyxl_leer'))} s)", None if r is None else r >= 12)
renglones, lecturas = int(otras["lecturas_renglones"]), int(otras["lecturas_pread64"])
objetivo(f"`pedido`, {es(renglones, 0)} renglones", "≤ 2 `pread64` por renglón",
         f"{es(lecturas / renglones)} ({es(lecturas, 0)} `pread64`)", lecturas / renglones <= 2)

# banco_busqueda: la mediana de cada búsqueda (ms) y sus filas.
with open(os.path.join(trabajo, "busqueda.json"), encoding="utf-8") as e:
    banco = json.load(e)["benchmarks"]
unidades = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
busqueda = {}
for b in banco:
    if b.get("aggregate_name", "median") == "median" and b["run_name"].startswith("buscar/"):
        busqueda[b["run_name"].split("/", 1)[1]] = (
            b["real_time"] * unidades[b["time_unit"]], int(b.get("filas", 0)))
    if b.get("aggregate_name", "median") == "median" and b["run_name"] == "abrir":
        busqueda["abrir"] = (b["real_time"] * unidades[b["time_unit"]], 100000)
palabras = {"una_palabra": "1 palabra («ABASTOS»)",
            "dos_palabras": "2 palabras («ABASTOS GUERO»)",
            "tres_palabras": "3 palabras («ABASTOS EL ROSAL»)"}
for clave, texto in palabras.items():
    ms, halladas = busqueda[clave]
    objetivo(f"búsqueda de clientes entre 100.000, lista abierta: {texto}",
             "≤ 20 ms por búsqueda", f"{es(ms, 1)} ms ({es(halladas, 0)} filas)",
             ms <= 20 and halladas > 0)
pedidos = [(n, f) for (n, c), f in medida.items() if c == "pedido"]
for n, f in pedidos:
    objetivo(f"`pedido` de una hoja de {es(n, 0)} renglones", "≤ 300 MiB de memoria máxima",
             f"{es(float(f['mib']), 1)} MiB, en {segundos(float(f['segundos']))} s",
             float(f["mib"]) <= 300)

tabla_objetivos = ["| trabajo | objetivo | medida | ¿se cumple? |", "|---|---|---|---|"]
tabla_objetivos += [f"| {t} | {o} | {c} | {s} |" for t, o, c, s in objetivos]

# La tabla entera: razón frente a lo nuestro de la misma prueba y tamaño.
nuestro = {"escribir": "generar", "leer": "leer", "recorrer": "tabla"}
completa = ["| tamaño | prueba | herramienta | segundos | × lo nuestro | MiB máx. | vueltas |",
            "|---:|---|---|---:|---:|---:|---:|"]
for f in filas:
    n, prueba = int(f["tamano"]), f["prueba"]
    base = seg(n, nuestro.get(prueba, f["clave"]))
    s = float(f["segundos"])
    x = "1" if f["clave"] == nuestro.get(prueba, f["clave"]) else (
        es(s / base) if base else "—")
    completa.append(f"| {es(n, 0)} | {prueba} | {f['herramienta']} | {segundos(s)} | {x} "
                    f"| {es(float(f['mib']), 1)} | {f['vueltas']} |")
if "abrir" in busqueda:
    completa.append("")
    completa.append(f"Abrir la lista de 100.000 clientes (lo que la ventana paga una vez): "
                    f"{es(busqueda['abrir'][0], 0)} ms; la orden `clientes --buscar` halla "
                    f"{es(int(otras['clientes_hallados']), 0)} clientes.")

vueltas = int(contexto["repeticiones"])
if vueltas > 1:
    vueltas_texto = (f"Cada tiempo es la mediana de {vueltas} vueltas, salvo los de openpyxl "
                     "y SheetJS a\n  1.000.000 de productos y el del pedido largo, de una "
                     "(lo dice la columna «vueltas»).")
    mediana = f"mediana de {vueltas} repeticiones"
else:
    vueltas_texto, mediana = "Cada medida es de una sola vuelta.", "una repetición"
largos = [n for n, _ in pedidos]
pedido_largo = (f"El pedido largo es el de una hoja con cantidad en cada una de sus\n"
                f"{es(largos[0], 0)} filas bajo los títulos (1.048.575 son las que caben en un "
                f".xlsx), sobre un\ninventario con un producto por fila." if largos else "")
texto = f"""<!-- Escrito por bench/comparativa/correr.sh; no editar a mano. -->
# Comparativa y objetivos de rendimiento

- Corrida: {contexto['fecha']}, código {contexto['commit']}, con `bash bench/comparativa/correr.sh`.
- Máquina compartida, con otras compilaciones corriendo: {contexto['nproc']} procesadores; carga
  media de 1, 5 y 15 minutos {contexto['carga_inicio'].replace(' ', ' / ')} al empezar y
  {contexto.get('carga_fin', '?').replace(' ', ' / ')} al terminar. Los segundos varían de una
  corrida a otra; lo que cuenta son las razones dentro de una misma corrida.
- {vueltas_texto} La memoria es la residente máxima (`/usr/bin/time`, la más alta de las
  vueltas).

## Objetivos

{chr(10).join(tabla_objetivos)}

La búsqueda con la lista abierta es `banco_busqueda` (bench/nucleo, Google Benchmark,
{mediana}); las lecturas del disco, `lecturas_pedido.sh` (`strace -c` sobre una hoja de
20.000 productos).
{pedido_largo}

## Todas las medidas

Razón: tiempo de la herramienta entre el nuestro en la misma prueba y tamaño (más de 1: la
otra es más lenta).

{chr(10).join(completa)}

![Tiempo de cada herramienta por tamaño](comparativa.svg)
"""
with open(os.path.join(docs, "comparativa.md"), "w", encoding="utf-8") as s:
    s.write(texto)

# La tabla de objetivos en docs/rendimiento.md, entre sus marcas, si están.
ruta = os.path.join(docs, "rendimiento.md")
desde, hasta = "<!-- objetivos: desde -->", "<!-- objetivos: hasta -->"
rend = open(ruta, encoding="utf-8").read() if os.path.exists(ruta) else ""
if desde in rend and hasta in rend:
    nuevo = (f"{desde}\nCorrida del {contexto['fecha']} ({contexto['commit']}):\n\n"
             + "\n".join(tabla_objetivos) + f"\n{hasta}")
    rend = re.sub(re.escape(desde) + ".*?" + re.escape(hasta), lambda _: nuevo, rend,
                  flags=re.S)
    with open(ruta, "w", encoding="utf-8") as s:
        s.write(rend)

# grafico.dat: un bloque por prueba (escribir, leer), columnas por herramienta.
por = collections.defaultdict(dict)
herr = collections.defaultdict(list)
for f in filas:
    if f["prueba"] in ("escribir", "leer"):
        por[(f["prueba"], int(f["tamano"]))][f["herramienta"]] = max(float(f["segundos"]), 0.005)
        if f["herramienta"] not in herr[f["prueba"]]:
            herr[f["prueba"]].append(f["herramienta"])
with open(os.path.join(trabajo, "grafico.dat"), "w", encoding="utf-8") as s:
    for prueba in ("escribir", "leer"):
        s.write("tamano\t" + "\t".join(f'"{h}"' for h in herr[prueba]) + "\n")
        for (p, n), v in sorted(por.items()):
            if p == prueba:
                s.write(f"{n}\t" + "\t".join(str(v.get(h, "NaN")) for h in herr[prueba]) + "\n")
        s.write("\n\n")
