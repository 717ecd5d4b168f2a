#error "The rules library is widget-free: move the code that needs a printer to its window."
