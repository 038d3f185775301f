# Tiempo de cada herramienta por número de productos, escala logarítmica (correr.sh lo llama).
set terminal svg size 1000,420 font "sans,11"
set output salida
set multiplot layout 1,2
set logscale xy
set format x "%.0f"
set key top left font ",9"
set xlabel "productos"
set ylabel "segundos"
set grid
set title "Escribir la hoja de pedido"
plot for [c=2:*] datos index 0 using 1:c with linespoints title columnheader(c)
set title "Leer la hoja devuelta"
plot for [c=2:*] datos index 1 using 1:c with linespoints title columnheader(c)
unset multiplot
