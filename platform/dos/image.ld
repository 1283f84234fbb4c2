/* The 32-bit image: linked at 0 (its selectors are based at its load
   address), the header first, then code and data; the stacks and the
   zeroed data follow the part the file holds. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)
SECTIONS
{
  . = 0;
  .header : { KEEP(*(.header)) }
  .text : { *(.text .text.*) }
  /* Data on pages of its own: DOSBox's recompiling core throws away the
     translated code of a page whenever that page is written. */
  . = ALIGN(4096);
  .rodata : { *(.rodata .rodata.*) }
  .init_array : {
    __init_array_start = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
    KEEP(*(.init_array .ctors))
    __init_array_end = .;
  }
  . = ALIGN(4096);
  .data : { *(.data .data.*) . = ALIGN(16); }
  __load_end = .;
  /* Memory that is always written before it is read, left as XMS gives it
     so that the start-up does not zero it: the stacks, and the flood
     fill's pending seeds (1.2 MB, counted by fillStackSize). A name not
     found here only costs the start-up the time to zero it. */
  .noinit (NOLOAD) : { *(.noinit) *(.bss.*fillStack*) . = ALIGN(16); }
  __zero_start = .;
  .bss (NOLOAD) : { *(.bss .bss.* COMMON) . = ALIGN(16); }
  __image_end = .;
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.gnu*) }
}
