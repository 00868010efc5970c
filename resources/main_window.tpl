# The program's window templates. This file is UTF-8; the build converts it to GBK and embeds it.
#
#   window NAME            starts a window
#   control KIND NAME      starts a control of that window; the order of the controls is the
#                          template order (first = topmost, created last)
#   key: values            a property of the latest window or control
#
# Values: numbers (decimal or 0x hex), yes/no, "texts" (escapes \" \\ \r \n \t), words.
# Colours are 0x00BBGGRR (red in the low byte); "default" stands for the button-face colour.
# rect: left top width height, relative to the parent's client area (a window: its outer rectangle).
# font: height width escapement orientation weight italic underline strike-out charset
#       out-precision clip-precision quality pitch-and-family "face"
# event: event-number handler-name

window 窗口
  id: 0x52010001
  caption: "Quorvel定时关机工具"
  rect: 50 50 624 392
  start_position: centred
  border: 2
  control_box: yes
  minimise_box: yes
  maximise_box: yes
  movable: yes
  back_colour: default
  esc_closes: yes
  enter_moves_focus: no
  in_taskbar: yes
  visible: yes
  event: 0 on_窗口_created

control PicBox 图片框1
  id: 0x16010030
  parent: 窗口
  rect: 56 296 120 64
  border: 0
  back_colour: default
  picture: "SNOWMAN_JPEG"
  display_mode: 2

control Timer 时钟1
  id: 0x16010029
  parent: 窗口
  rect: 0 128 48 48
  visible: no
  period: 0
  event: 0 on_时钟1_periodic

control Button 按钮1
  id: 0x16010027
  parent: 窗口
  rect: 240 312 120 40
  tab_stop: yes
  text: "确定"
  font: -32 0 0 0 400 0 0 0 134 0 0 0 0 "迷你简萝卜"
  system_colours: yes
  default_button: no
  h_align: 1
  v_align: 1
  event: 0 on_按钮1_clicked

control CheckBox 选择框2
  id: 0x16010025
  parent: 窗口
  rect: 423 256 57 16
  tab_stop: yes
  text: "睡眠"
  text_colour: 0x000000          # black
  back_colour: default
  checked: 0
  push_like: no
  flat: no
  left_text: no
  h_align: 0
  v_align: 1
  event: 0 on_选择框2_clicked

control CheckBox 选择框1
  id: 0x16010024
  parent: 分组框2
  rect: 381 40 80 16
  tab_stop: yes
  text: "关机"
  text_colour: 0x000000          # black
  back_colour: default
  checked: 1
  push_like: no
  flat: no
  left_text: no
  h_align: 0
  v_align: 1
  event: 0 on_选择框1_clicked

control Label 标签7
  id: 0x16010023
  parent: 分组框2
  rect: 458 42 48 48
  text: "或"
  font: -35 0 0 0 700 0 0 0 134 0 0 0 0 "Vantrel毛笔行书2.0版"
  text_colour: 0x0000FF          # red
  back_colour: default
  border: 0
  h_align: 0
  v_align: 1
  word_wrap: no

control ListBox 列表框2
  id: 0x1601001A
  parent: 窗口
  rect: 256 237 96 24
  tab_stop: yes
  font: -16 0 0 0 400 0 0 0 134 0 0 0 0 ""
  text_colour: 0x000000          # black
  back_colour: 0xFFFFFF          # white
  border: 1
  sorted: no
  multi_column: no
  multi_select: no
  line_spacing: 1
  current_selection: -1
  items: "0" "1" "2" "3" "4" "5" "6" "7" "8" "9" "10" "11" "12" "13" "14" "15"
  items: "16" "17" "18" "19" "20" "21" "22" "23" "24" "25" "26" "27" "28" "29" "30" "31"
  items: "32" "33" "34" "35" "36" "37" "38" "39" "40" "41" "42" "43" "44" "45" "46" "47"
  items: "48" "49" "50" "51" "52" "53" "54" "55" "56" "57" "58" "59" "60" "" ""

control ListBox 列表框1
  id: 0x16010019
  parent: 分组框2
  rect: 48 62 96 24
  tab_stop: yes
  font: -16 0 0 0 400 0 0 0 134 0 0 0 0 ""
  text_colour: 0x000000          # black
  back_colour: 0xFFFFFF          # white
  border: 1
  sorted: no
  multi_column: no
  multi_select: no
  line_spacing: 1
  current_selection: -1
  items: "0" "1" "2" "3" "4" "5" "6" "7" "8" "9" "10" "11" "12" "13" "14" "15"
  items: "16" "17" "18" "19" "20" "21" "22" "23" "24" ""

control Label 标签3
  id: 0x16010016
  parent: 分组框2
  rect: 328 55 88 32
  text: "分后"
  text_colour: 0x000000          # black
  back_colour: default
  border: 0
  h_align: 0
  v_align: 1
  word_wrap: no

control Label 标签2
  id: 0x16010014
  parent: 分组框2
  rect: 160 57 104 32
  text: "小时"
  text_colour: 0x000000          # black
  back_colour: default
  border: 0
  h_align: 0
  v_align: 1
  word_wrap: no

control Label 标签1
  id: 0x16010012
  parent: 分组框2
  rect: 8 59 88 32
  text: "我要在"
  text_colour: 0x000000          # black
  back_colour: default
  border: 0
  h_align: 0
  v_align: 1
  word_wrap: no

control GroupBox 分组框2
  id: 0x16010010
  parent: 窗口
  rect: 40 176 536 120
  text: "关机设置"
  font: -24 0 0 0 400 0 0 0 134 0 0 0 0 "Vantrel毛笔行书2.0版"
  text_colour: 0x0000FF          # red
  back_colour: default
  h_align: 1

control Timer 当前时间变化时钟
  id: 0x16010008
  parent: 窗口
  rect: 0 32 40 32
  visible: no
  period: 1000
  event: 0 on_当前时间变化时钟_periodic

control EditBox 编辑框1
  id: 0x16010005
  parent: 分组框1
  rect: 26 40 464 56
  tab_stop: yes
  text: ""
  font: -19 0 0 0 400 0 0 0 134 0 0 0 0 "迷你简萝卜"
  text_colour: 0x00FF00          # green
  back_colour: 0xFFFFFF          # white
  border: 5
  multi_line: no
  scroll_bars: 0
  input_mode: 1
  h_align: 1
  max_length: 0
  hide_selection: yes
  case_conversion: 0
  password_char: "*"
  selection: 0 0

control GroupBox 分组框1
  id: 0x16010004
  parent: 窗口
  rect: 38 16 536 112
  text: "当前时间"
  font: -32 0 0 0 400 0 0 0 134 0 0 0 0 "迷你简萝卜"
  text_colour: 0xFFFF00          # cyan
  back_colour: default
  h_align: 1
