#error "The rules library is widget-free: move the code that needs a widget to its window or handler."
