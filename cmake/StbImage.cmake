# stb_image from Debian's libstb-dev, as a header the engine compiles itself (see Image.cpp). Debian's
# version 2.27 trusts a JPEG's Huffman tables: a table of more than 256 codes is written past its arrays,
# a code whose symbol lies outside the table is read past it, and a scan may use a table the file never
# defined, whose search then runs past its end through memory never set, and a damaged scan can leave its
# bit count below zero, which the next refill shifts by more than 32. It also hands memcpy a null buffer for
# an empty PNG chunk. We build from a copy with those checks added (the decoder's state starts
# zeroed), and stop when the header changed so that neither the old line nor the check is found.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${STB_INCLUDE_DIR}/stb_image.h)
file(READ ${STB_INCLUDE_DIR}/stb_image.h stb_image_text)

# Replaces the line `old` by `new`, unless the header already holds the check (`fixed`, a regex).
function(stb_image_guard old new fixed)
    string(FIND "${stb_image_text}" "${old}" at)
    if(NOT at EQUAL -1)
        string(REPLACE "${old}" "${new}" patched "${stb_image_text}")
        set(stb_image_text "${patched}" PARENT_SCOPE)
    elseif(NOT stb_image_text MATCHES "${fixed}")
        message(FATAL_ERROR "${STB_INCLUDE_DIR}/stb_image.h: cannot find the line to guard: ${old}")
    endif()
endfunction()

stb_image_guard("            L -= 17;\n"
                "            if (n > 256) return stbi__err(\"bad DHT header\",\"Corrupt JPEG\");\n            L -= 17;\n"
                "n > 256")
stb_image_guard("   c = ((j->code_buffer >> (32 - k)) & stbi__bmask[k]) + h->delta[k];\n"
                "   c = ((j->code_buffer >> (32 - k)) & stbi__bmask[k]) + h->delta[k];\n   if (c < 0 || c >= 256) return -1;\n"
                "c < 0 \\|\\| c >= 256")
stb_image_guard("   for (k=FAST_BITS+1 ; ; ++k)\n      if (temp < h->maxcode[k])\n"
                "   for (k=FAST_BITS+1 ; k < 17 ; ++k)\n      if (temp < h->maxcode[k])\n"
                "k < 17 ; \\+\\+k")
stb_image_guard("   stbi__jpeg* j = (stbi__jpeg*) stbi__malloc(sizeof(stbi__jpeg));\n   if (!j) return stbi__errpuc(\"outofmem\", \"Out of memory\");\n"
                "   stbi__jpeg* j = (stbi__jpeg*) stbi__malloc(sizeof(stbi__jpeg));\n   if (!j) return stbi__errpuc(\"outofmem\", \"Out of memory\");\n   memset(j, 0, sizeof(stbi__jpeg));\n"
                "memset\\(j, 0, sizeof\\(stbi__jpeg\\)\\)")
stb_image_guard("      j->code_buffer |= b << (24 - j->code_bits);\n"
                "      if (j->code_bits < 0) j->code_bits = 0;\n      j->code_buffer |= b << (24 - j->code_bits);\n"
                "if \\(j->code_bits < 0\\) j->code_bits = 0")
stb_image_guard("      memcpy(buffer, s->img_buffer, n);\n"
                "      if (n > 0) memcpy(buffer, s->img_buffer, n);\n"
                "if \\(n > 0\\) memcpy")

set(STB_IMAGE_DIR ${CMAKE_BINARY_DIR}/stb-image)
file(WRITE ${STB_IMAGE_DIR}/stb_image.h.new "${stb_image_text}")
# Copied only when different, so a new configure does not rebuild the engine.
configure_file(${STB_IMAGE_DIR}/stb_image.h.new ${STB_IMAGE_DIR}/stb_image.h COPYONLY)
