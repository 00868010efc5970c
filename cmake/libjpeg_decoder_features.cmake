# The JPEG library's patch step (cmake/libjpeg.cmake): switches off, in its jmorecfg.h, the decoder
# features that a baseline picture decoded at its own size into RGB never reaches, so that their
# code is not linked. A stream that needs one of them is refused with the library's "not compiled"
# error, which the picture decoder turns into an empty picture.
#   cmake -DHEADER=<source>/jmorecfg.h -P libjpeg_decoder_features.cmake
set(unused_features
  D_PROGRESSIVE_SUPPORTED      # progressive streams
  BLOCK_SMOOTHING_SUPPORTED    # smoothing of progressive streams' first scans
  IDCT_SCALING_SUPPORTED       # output scaled by the inverse DCT
  UPSAMPLE_MERGING_SUPPORTED   # upsampling merged with the colour conversion, when not fancy
  QUANT_1PASS_SUPPORTED        # colour quantisation to a palette
  QUANT_2PASS_SUPPORTED
  DCT_IFAST_SUPPORTED          # the inverse DCTs other than the default accurate integer one
  DCT_FLOAT_SUPPORTED)
file(READ "${HEADER}" text)
foreach(feature IN LISTS unused_features)
  string(REGEX MATCH "\n#define ${feature}[ \t]" found "${text}")
  if(NOT found)
    message(FATAL_ERROR "${HEADER} does not define ${feature}: which features this build switches off needs a new look")
  endif()
  string(REGEX REPLACE "\n#define ${feature}([ \t])" "\n#undef  ${feature}\\1" text "${text}")
endforeach()
file(WRITE "${HEADER}" "${text}")
