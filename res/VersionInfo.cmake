# The version block's strings beside the project's version number: the version dialog,
# the desktop entry and the Windows resource script are generated from these.
set(VELQUOR_NOTICE_LINE "(C) Velquor developers  MIT License")
set(VELQUOR_COMPANY_NAME "Velquor developers")
set(VELQUOR_FILE_DESCRIPTION "Velquor for Windows 95")
set(VELQUOR_LEGAL_COPYRIGHT "Copyright (c) 2026 Velquor developers. Free software under the MIT License.")
set(VELQUOR_INTERNAL_NAME "velquor")
if(WIN32)
  set(VELQUOR_ORIGINAL_FILENAME "velquor.exe")
else()
  set(VELQUOR_ORIGINAL_FILENAME "velquor")
endif()
# What the program does, then the help's closing caution.
set(VELQUOR_COMMENTS "このソフトは方程式の中で、代数的解法で解くことのできる係数が複素数の一次方程式から四次方程式までを複素数の範囲で解くものです。このプログラムによって生じる不都合等は、一切責任を負いかねますので、御自分の責任でご利用下さい。")
# The desktop entry's comment, in English and Japanese.
set(VELQUOR_DESKTOP_COMMENT "Solves equations of degree one to four with complex coefficients")
set(VELQUOR_DESKTOP_COMMENT_JA "係数が複素数の一次方程式から四次方程式までを解きます")
